// The web build in a phone-shaped headless Chromium: first frame, keys and two fingers
// playing, progress kept across a reload, replays ending as they do natively; the frame rate
// and the first frame's time are measured and printed.
// Run by scripts/web-test.sh, which passes the paths in the environment.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const env = (name) => {
  const v = process.env[name];
  if (!v) throw new Error(`${name} is not set`);
  return v;
};
const outDir = path.resolve(env('BP_WEB_OUT'));
const root = path.resolve(env('BP_ROOT'));
const native = env('BP_NATIVE');
const shotDir = path.resolve(env('BP_SHOTS'));
const chromium = env('BP_CHROMIUM');
fs.mkdirSync(shotDir, { recursive: true });

// --- A static server for the build folder, on the loopback interface only ------------------
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json', '.png': 'image/png' };
const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (rel.endsWith('/')) rel += 'index.html';
  const file = path.resolve(outDir, '.' + path.posix.normalize(rel));
  // Only files inside the build folder are served, whatever the request's path says.
  if (file !== outDir && !file.startsWith(outDir + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (err, body) => {
    if (err) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    res.end(body);
  });
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/`;

// --- Checks ---------------------------------------------------------------------------------
let passed = 0, failed = 0;
const figures = [];
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ' - ' + detail : ''}`);
}
async function step(name, fn) {
  try {
    await fn();
  } catch (e) {
    check(name, false, e && e.stack ? e.stack.split('\n').slice(0, 3).join(' | ') : String(e));
  }
}
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=no-user-gesture-required',
  '--disable-background-timer-throttling', '--disable-renderer-backgrounding'];
if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args });

const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const tablet = { width: 1024, height: 768, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

async function openPage(viewport, configure, arg) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.setViewport(viewport);
  if (configure) await page.evaluateOnNewDocument(configure, arg);
  return { page, errors };
}
async function waitFor(page, fn, timeoutMs, arg) {
  await page.waitForFunction(fn, { timeout: timeoutMs, polling: 50 }, arg);
}
async function liveState(page) {
  return page.evaluate(() => {
    if (_bp_web_dump_state() !== 0) return null;
    return JSON.parse(FS.readFile('/tmp/bp-live-state.json', { encoding: 'utf8' }));
  });
}
async function waitForPlay(page) {
  await waitFor(page, () => window.bpFrames > 0, 60000);
  const until = Date.now() + 30000;
  for (;;) {
    const s = await liveState(page);
    // Play begins when the in-game menu's opening lets the hero move (about 1.5 s in).
    if (s && s.scene === 'Playing' && s.gameState === 'Playing' && s.player && s.player.isPlaying) return s;
    if (Date.now() > until) throw new Error('never reached play: ' + JSON.stringify(s && { scene: s.scene, gameState: s.gameState }));
    await sleep(100);
  }
}
const heroAt = (s) => s.player.position;
async function waitForScene(page, scene, screen) {
  await waitFor(page, () => window.bpFrames > 0, 60000);
  const until = Date.now() + 30000;
  for (;;) {
    const s = await liveState(page);
    if (s && s.scene === scene && (!screen || (s.menu && s.menu.screen === screen))) return s;
    if (Date.now() > until) throw new Error(`never reached ${scene} ${screen || ''}: ` + JSON.stringify(s && { scene: s.scene, menu: s.menu }));
    await sleep(100);
  }
}
// A finger's tap at a point of the menu's canvas (1280 x 720 reference, matched to the height):
// dx, dy from the screen's centre in canvas units, y up.
async function tapMenu(page, viewport, dx, dy) {
  const unit = viewport.height / 720, width = 720 * viewport.width / viewport.height;
  const p = { x: (width / 2 + dx) * unit, y: (360 - dy) * unit, id: 1, radiusX: 8, radiusY: 8, force: 1 };
  const cdp = await page.createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [p] });
  await sleep(120);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}
// From the splash through the main menu into level 1, by touch: Play, then the first level.
async function playFromMenu(page, viewport) {
  await waitForScene(page, 'MainMenu', 'home');
  await sleep(300);
  await tapMenu(page, viewport, 0, -10);
  await waitForScene(page, 'MainMenu', 'levelMap');
  await sleep(300);
  await tapMenu(page, viewport, -300, 70);
  return waitForPlay(page);
}
// Pages that start in level 1 at once.
const levelOne = () => {
  window.bpConfigure = (Module) => { Module.arguments.push('--level', '1'); };
};

// Screen positions (CSS pixels) of on-screen buttons, laid out from the controls template the
// way the game lays them out: the screen is 720 tall and as wide as the window's shape.
const controls = JSON.parse(fs.readFileSync(path.join(root, 'content/templates/GUI/Controls.json'), 'utf8'));
function buttonCentre(pathName, cssW, cssH) {
  const screenH = 720, screenW = Math.round(screenH * cssW / cssH);
  const canvasNode = controls.object;
  const match = canvasNode.components.find((c) => c.kind === 'Canvas').fields.matchWidthOrHeight ?? 0;
  const ref = [1280, 720];
  const scale = 2 ** (Math.log2(screenW / ref[0]) * (1 - match) + Math.log2(screenH / ref[1]) * match);
  let rect = { x: 0, y: 0, w: screenW / scale, h: screenH / scale };
  let node = canvasNode;
  for (const name of pathName.split('/')) {
    node = (node.children || []).find((c) => c.name === name);
    if (!node) throw new Error('no ' + pathName + ' in the controls');
    const rt = (node.components.find((c) => c.kind === 'RectTransform') || { fields: {} }).fields;
    const aMin = rt.anchorMin ?? [0.5, 0.5], aMax = rt.anchorMax ?? [0.5, 0.5], piv = rt.pivot ?? [0.5, 0.5];
    const pos = rt.anchoredPosition ?? [0, 0], size = rt.sizeDelta ?? [100, 100];
    const ax0 = rect.x + aMin[0] * rect.w, ax1 = rect.x + aMax[0] * rect.w;
    const ay0 = rect.y + aMin[1] * rect.h, ay1 = rect.y + aMax[1] * rect.h;
    const w = ax1 - ax0 + size[0], h = ay1 - ay0 + size[1];
    const px = ax0 + (ax1 - ax0) * piv[0] + pos[0], py = ay0 + (ay1 - ay0) * piv[1] + pos[1];
    rect = { x: px - piv[0] * w, y: py - piv[1] * h, w, h };
  }
  const sx = (rect.x + rect.w / 2) * scale, sy = screenH - (rect.y + rect.h / 2) * scale;
  return { x: sx * cssW / screenW, y: sy * cssH / screenH };
}

try {
  // 1. Cold load: the first frame, the page's shape, the frame rate.
  const { page, errors } = await openPage(phone);
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await step('first frame appears', async () => {
    await waitFor(page, () => window.bpFrames > 0, 60000);
    const first = await page.evaluate(() => window.bpFirstFrameAt);
    figures.push(`first frame ${(first / 1000).toFixed(2)} s after navigation (cold)`);
    check('first frame appears', true, `${(first / 1000).toFixed(2)} s, waited ${Date.now() - t0} ms`);
  });
  await step('page fills the phone without zoom or scrolling', async () => {
    const p = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const r = c.getBoundingClientRect();
      return { w: r.width, h: r.height, iw: innerWidth, ih: innerHeight, cw: c.width, ch: c.height,
        sw: document.documentElement.scrollWidth, sh: document.documentElement.scrollHeight,
        touch: getComputedStyle(c).touchAction, bodyTouch: getComputedStyle(document.body).touchAction,
        viewport: document.querySelector('meta[name=viewport]').content };
    });
    const ok = p.w === p.iw && p.h === p.ih && p.sw <= p.iw && p.sh <= p.ih && p.touch === 'none' &&
      p.bodyTouch === 'none' && /user-scalable=no/.test(p.viewport) &&
      p.cw <= 2 * p.iw + 1 && p.ch <= 2 * p.ih + 1 && p.cw >= p.iw;
    check('page fills the phone without zoom or scrolling', ok, JSON.stringify(p));
  });
  // The frame rate is measured and printed, not checked: what a headless browser's software
  // rasteriser reaches says more about the machine's load than about the game.
  await step('the splash hands over to the main menu, and a tap on a level plays it', async () => {
    const s = await playFromMenu(page, phone);
    check('the splash hands over to the main menu, and a tap on a level plays it',
      s.levelPlaying === 1, `level ${s.levelPlaying}`);
  });
  await step('frame rate measured', async () => {
    await waitForPlay(page);
    await sleep(1000);
    // Frames counted by the game itself over 5 s windows; up to three, until one holds 60.
    const rates = [];
    for (let attempt = 0; attempt < 3; attempt++) {
      const f0 = await page.evaluate(() => window.bpFrames);
      const s0 = Date.now();
      await sleep(5000);
      const f1 = await page.evaluate(() => window.bpFrames);
      rates.push((f1 - f0) / ((Date.now() - s0) / 1000));
      if (rates.at(-1) >= 59) break;
    }
    const best = Math.max(...rates);
    figures.push(`${best.toFixed(1)} frames per second over 5 s, goal 60 (windows: ` +
      `${rates.map((r) => r.toFixed(1)).join(', ')}; the canvas ${await page.evaluate(() => {
        const c = document.getElementById('canvas');
        return c.width + 'x' + c.height;
      })})`);
  });
  await page.screenshot({ path: path.join(shotDir, 'phone-19.5x9.png') });

  await step('keyboard plays', async () => {
    const s0 = await waitForPlay(page);
    await page.keyboard.down('ArrowRight');
    await sleep(700);
    await page.keyboard.up('ArrowRight');
    const s1 = await liveState(page);
    await page.keyboard.down('Space');
    await sleep(150);
    const s2 = await liveState(page);
    await page.keyboard.up('Space');
    await sleep(1200);
    const moved = heroAt(s1)[0] - heroAt(s0)[0], rose = heroAt(s2)[1] - heroAt(s1)[1];
    check('keyboard plays', moved > 0.5 && rose > 0.2, `right ${moved.toFixed(2)}, up ${rose.toFixed(2)}`);
  });

  await step('two fingers play (hold right, tap jump)', async () => {
    const cdp = await page.createCDPSession();
    const right = buttonCentre('Direction/Right', phone.width, phone.height);
    const jump = buttonCentre('ActionButtons/JumpButtons/Jump', phone.width, phone.height);
    const f1 = { x: right.x, y: right.y, id: 1, radiusX: 8, radiusY: 8, force: 1 };
    const f2 = { x: jump.x, y: jump.y, id: 2, radiusX: 8, radiusY: 8, force: 1 };
    const s0 = await liveState(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [f1] });
    await sleep(600);
    const s1 = await liveState(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [f1, f2] });
    await sleep(150);
    const s2 = await liveState(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [f1] });
    await sleep(300);
    const s3 = await liveState(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(1200);
    const moved = heroAt(s1)[0] - heroAt(s0)[0], rose = heroAt(s2)[1] - heroAt(s1)[1];
    const kept = heroAt(s3)[0] - heroAt(s2)[0];
    check('two fingers play (hold right, tap jump)', moved > 0.5 && rose > 0.2 && kept > 0,
      `right ${moved.toFixed(2)}, up ${rose.toFixed(2)}, still right ${kept.toFixed(2)} ` +
      `(touched ${right.x.toFixed(0)},${right.y.toFixed(0)} and ${jump.x.toFixed(0)},${jump.y.toFixed(0)})`);
  });

  await step('progress saved in play survives a reload', async () => {
    const before = (await liveState(page)).prefs;
    // Play that the store keeps: shots and a grenade spend ammunition, a fall costs a life.
    for (const key of ['k', 'k', 'k', 'c']) {
      await page.keyboard.press(key);
      await sleep(250);
    }
    let played = (await liveState(page)).prefs;
    const changedFrom = (p) => Object.keys(p).filter((k) => p[k] !== before[k]);
    await page.keyboard.down('ArrowRight');
    for (let t = 0; t < 40 && changedFrom(played).length === 0; t++) {
      await sleep(250);
      played = (await liveState(page)).prefs;
    }
    await page.keyboard.up('ArrowRight');
    const changed = changedFrom(played);
    if (changed.length === 0) throw new Error('nothing was saved in play: ' + JSON.stringify(played));
    await sleep(500);  // the store's write reaches IndexedDB
    await page.reload({ waitUntil: 'load' });
    const after = (await playFromMenu(page, phone)).prefs;
    const kept = changed.every((k) => after[k] === played[k]);
    check('progress saved in play survives a reload', kept,
      changed.map((k) => `${k}: ${played[k]} -> ${after[k]}`).join(', '));
    const again = await page.evaluate(() => window.bpFirstFrameAt);
    figures.push(`first frame ${(again / 1000).toFixed(2)} s after a reload`);
  });
  check('no page errors', errors.length === 0, errors.slice(0, 3).join(' | '));
  await page.close();

  // 2. A tablet's 4:3 for the picture.
  await step('4:3 screen shows the game', async () => {
    const { page: tab } = await openPage(tablet, levelOne);
    await tab.goto(url, { waitUntil: 'load' });
    await waitForPlay(tab);
    await sleep(500);
    await tab.screenshot({ path: path.join(shotDir, 'tablet-4x3.png') });
    const s = await liveState(tab);
    check('4:3 screen shows the game', s.gameState === 'Playing');
    await tab.close();
  });

  // 3. Replays at the fixed frame time end as the native runs do: the pack's replays, and the
  // two-finger script of the input tests on the controls' scene.
  const replays = path.join(root, 'content/replays');
  const runs = (fs.existsSync(replays) ? fs.readdirSync(replays) : []).filter((f) => f.endsWith('.expect.json')).sort()
    .map((f) => {
      const spec = JSON.parse(fs.readFileSync(path.join(replays, f), 'utf8'));
      return { script: path.join(replays, f.replace(/\.expect\.json$/, '.txt')), args: spec.args || [], prefs: spec.prefs || {} };
    });
  runs.push({ script: path.join(root, 'tests/game/input/data/touch_run_jump.txt'),
    args: ['--scene', 'ControlsSandbox', '--frames', '200'], prefs: {} });
  for (const run of runs) {
    const name = `replay ${path.basename(run.script)} ends as natively`;
    await step(name, async () => {
      for (const a of run.args) if (!/^[-A-Za-z0-9_.]+$/.test(String(a))) throw new Error('odd replay argument ' + a);
      const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-web-replay-'));
      fs.mkdirSync(path.join(tmp, 'data'));
      fs.writeFileSync(path.join(tmp, 'data/prefs.json'), JSON.stringify(run.prefs));
      execFileSync(native, ['--headless', ...run.args, '--content', path.join(root, 'content'), '--input', run.script,
        '--data-dir', path.join(tmp, 'data'), '--dump-state', path.join(tmp, 'native.json')], { stdio: 'ignore' });
      const nativeDump = JSON.parse(fs.readFileSync(path.join(tmp, 'native.json'), 'utf8'));
      fs.rmSync(tmp, { recursive: true, force: true });

      const { page: rp, errors: rerr } = await openPage(phone, (cfg) => {
        window.bpConfigure = (Module) => {
          Module.arguments = ['--headless', ...cfg.args, '--input', '/tmp/replay.txt', '--data-dir', '/replay',
            '--dump-state', '/tmp/replay-state.json'];
          Module.preRun.push(() => {
            FS.writeFile('/tmp/replay.txt', cfg.script);
            FS.mkdir('/replay');
            FS.writeFile('/replay/prefs.json', cfg.prefs);
          });
          Module.postRun.push(() => {
            window.bpReplayDump = FS.readFile('/tmp/replay-state.json', { encoding: 'utf8' });
          });
        };
      }, { args: run.args, script: fs.readFileSync(run.script, 'utf8'), prefs: JSON.stringify(run.prefs) });
      await rp.goto(url, { waitUntil: 'load' });
      await waitFor(rp, () => typeof window.bpReplayDump === 'string', 120000);
      const webDump = JSON.parse(await rp.evaluate(() => window.bpReplayDump));
      await rp.close();
      const diffs = [];
      for (const k of ['scene', 'gameState', 'coins', 'lives', 'menu'])
        if (JSON.stringify(webDump[k]) !== JSON.stringify(nativeDump[k])) diffs.push(`${k} ${JSON.stringify(webDump[k])} != ${JSON.stringify(nativeDump[k])}`);
      if (JSON.stringify(webDump.prefs) !== JSON.stringify(nativeDump.prefs)) diffs.push('saved progress differs');
      // A replay may end in the menu scene, which has no player: then the scene and the menu's
      // screen are what must agree.
      const wp = webDump.player?.position, np = nativeDump.player?.position;
      const inMenu = !np && nativeDump.scene === 'MainMenu';
      if (!inMenu && (!wp || !np)) diffs.push('no player');
      else if (!inMenu) for (let i = 0; i < 3; i++) if (Math.abs(wp[i] - np[i]) > 1e-3) diffs.push(`position[${i}] ${wp[i]} != ${np[i]}`);
      const where = inMenu ? `menu ${JSON.stringify(webDump.menu)}` : `player at ${wp.map((v) => v.toFixed(3)).join(',')}`;
      check(name, diffs.length === 0 && rerr.length === 0,
        diffs.join('; ') || `${webDump.scene} ${webDump.gameState}, ${webDump.coins} coins, ${where}` +
        (rerr.length ? ' errors: ' + rerr.slice(0, 2).join(' | ') : ''));
    });
  }
} finally {
  await browser.close();
  server.close();
}
for (const f of figures) console.log('figure: ' + f);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
