#include "app/run.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/frame_stats.h"
#include "app/session.h"
#include "app/startup_marks.h"
#include "app/state_dump.h"
#include "app/window_loop.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/render/world_target.h"
#include "engine/ui/ui_system.h"
#include "platform/headless/input_script.h"
#include "platform/headless/output_file.h"
#include "platform/headless/recording_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace app {

namespace {
namespace fs = std::filesystem;

int Fail(const std::string& why, int code = 1) {
  std::fprintf(stderr, "brightpath: %s\n", why.c_str());
  return code;
}

// Writes the engine log to a file for the life of the run (it takes its name on Close).
class LogFile {
 public:
  ~LogFile() {
    if (sink_) engine::log::RemoveSink(sink_);
  }
  bool Open(const std::string& path, std::string* error) {
    if (!file_.Open(path, error)) return false;
    platform::OutputFile* f = &file_;
    sink_ = engine::log::AddSink([f](engine::LogLevel l, std::string_view text) {
      f->Write(engine::LogLevelName(l));
      f->Write(" ");
      f->Write(text);
      f->Write("\n");
      f->Flush();
    });
    return true;
  }
  bool IsOpen() const { return file_.IsOpen(); }
  bool Close(std::string* error) {
    if (sink_) engine::log::RemoveSink(sink_);
    sink_ = 0;
    return file_.Commit(error);
  }

 private:
  platform::OutputFile file_;
  int sink_ = 0;
};

void InstallModules(engine::Engine& e, const GameModule& game) {
  engine::InstallInput(e);
  engine::InstallPhysics(e);
  engine::InstallRender(e);
  engine::audio::InstallAudio(e);
  engine::InstallUi(e);
  if (game.registerKinds) game.registerKinds();
}

// The scene to open: --scene, else "Playing" for --level when the pack has it, else the first.
std::string StartScene(const Options& o, engine::Engine& e) {
  if (!o.scene.empty()) return o.scene;
  const auto& list = e.Scenes().SceneList();
  if (o.level)
    for (const auto& s : list)
      if (s == "Playing") return s;
  return list.empty() ? std::string() : list.front();
}

int RunHeadless(const Options& o, engine::Engine& engine, Session& s, const std::string& content) {
  if (o.windowGiven) engine::Screen::FollowWindowShape(o.windowWidth, o.windowHeight);
  // Made up front even without screenshots: it also measures text for the interface layout,
  // which must not change with the screenshots asked for.
  auto canvas = std::make_unique<platform::SoftwareCanvas>(
      engine::Screen::Width(), engine::Screen::Height(), platform::FindFont(content));
  auto shoot = [&](const std::string& path) {
    canvas->Draw(engine::DrawList::Current());
    std::string err;
    if (!canvas->Ok()) {
      Fail("cannot draw the screenshot " + path);
      return false;
    }
    auto save = [&](const std::string& p, std::string* e) { return canvas->SavePng(p, e); };
    if (!platform::SaveCheckedPng(save, path, &err)) {
      Fail(err);
      return false;
    }
    return true;
  };
  const int frames = *o.frames;
  bool ok = true;
  FrameStats stats;
  stats.Start();
  const bool timed = !o.frameStatsFile.empty();
  for (int f = 0; f < frames; ++f) {
    const double cpu0 = timed ? FrameStats::ThreadCpuSeconds() : 0;
    s.FeedScript(f);
    // Only frames that a screenshot takes lay out and draw the interface (every frame when a
    // picture is taken at the end: the game may ask to quit in any of them).
    bool due = false;
    for (const Screenshot& shot : o.screenshots) due = due || shot.frame == f || shot.frame < 0;
    engine::SetPictureDue(due);
    engine.Frame(1.0 / 60.0);
    if (timed) stats.AddFrame(stats.WallSeconds(), FrameStats::ThreadCpuSeconds() - cpu0);
    for (const Screenshot& shot : o.screenshots)
      if (shot.frame == f) ok = shoot(shot.path) && ok;
    if (s.recording) s.recorder.Flush();
    if (engine::Application::QuitRequested()) break;
  }
  engine::SetPictureDue(true);
  for (const Screenshot& shot : o.screenshots)
    if (shot.frame < 0) ok = shoot(shot.path) && ok;
  std::string err;
  if (!o.frameStatsFile.empty() && !stats.Write(o.frameStatsFile, "headless", &err))
    ok = !Fail(err);
  return ok ? 0 : 1;
}

#ifndef __EMSCRIPTEN__
int RunWindow(const Options& o, engine::Engine& engine, Session& s, const std::string& content) {
  WindowLoop loop(o, engine, s, content);
  std::string err;
  if (!loop.Open(&err)) return Fail(err);
  for (;;) {
    const WindowLoop::StepResult r = loop.Step();
    if (r == WindowLoop::StepResult::Ended) break;
    if (r == WindowLoop::StepResult::Paused) {
      SDL_Delay(50);
      loop.RestartClock();
      continue;
    }
    const double wait = loop.PaceWait();
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  return loop.Finish();
}
#endif
}  // namespace

std::string ResolveContentDir(const Options& o) {
  if (!o.contentDir.empty()) return o.contentDir;
#ifdef __EMSCRIPTEN__
  return "/content";  // the pack preloaded into the page's file system
#endif
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path nextTo = exe.parent_path() / "content";
    if (fs::is_regular_file(nextTo / "project.json", ec)) return nextTo.string();
  }
  return BP_SOURCE_CONTENT_DIR;
}

namespace {

// Everything a run keeps alive. It lives on the heap: in a browser the page's display refresh
// drives the frames after Run has handed control back, when Run's stack is gone.
struct RunState {
  RunState(const Options& options, const GameModule& module) : o(options), game(module) {}
  Options o;
  GameModule game;
  std::string content;
  LogFile logFile;
  Session s{o, nullptr, {}, {}, false};
  std::unique_ptr<engine::Engine> engine;
  engine::ContentPack pack;
#ifdef __EMSCRIPTEN__
  std::unique_ptr<WindowLoop> loop;
  int prefsWrites = 0;
#endif
};

// The end of a run: the state dump, the sound device and the video closed. Returns `rc`, or 1
// when the dump cannot be written.
int EndRun(RunState& run, int rc) {
  std::string err;
  if (run.s.recording && !run.s.recorder.Close(&err)) rc = Fail(err);
  if (!run.o.dumpStateFile.empty() &&
      !WriteStateDump(*run.engine, run.game, run.o.dumpObjects, run.o.dumpStateFile, &err))
    rc = Fail(err);
  engine::audio::SetBackend(nullptr);
  if (!run.o.headless) SDL_Quit();
  if (run.logFile.IsOpen() && !run.logFile.Close(&err)) rc = Fail(err);
  return rc;
}

#ifdef __EMSCRIPTEN__
RunState* gWebRun = nullptr;  // the run the browser drives

// One display frame in the browser. Every write of the preference store is copied into the
// browser's storage at once: a phone may end a background tab without notice.
void WebFrame(void* arg) {
  auto* run = static_cast<RunState*>(arg);
  const WindowLoop::StepResult r = run->loop->Step();
  if (r == WindowLoop::StepResult::Drew) EM_ASM(if (Module.bpOnFrame) Module.bpOnFrame(););
  const int writes = run->engine->Preferences().Writes();
  if (writes != run->prefsWrites) {
    run->prefsWrites = writes;
    EM_ASM(if (Module.bpPersist) Module.bpPersist(););
  }
  if (r != WindowLoop::StepResult::Ended) return;
  emscripten_cancel_main_loop();
  const int rc = EndRun(*run, run->loop->Finish());
  run->loop.reset();
  gWebRun = nullptr;
  EM_ASM(if (Module.bpEnded) Module.bpEnded($0);, rc);
}
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// For the page's tests: writes the state dump of the running game to /tmp/bp-live-state.json;
// 0 when written.
extern "C" EMSCRIPTEN_KEEPALIVE int bp_web_dump_state() {
  if (!gWebRun) return 1;
  std::string err;
  return WriteStateDump(*gWebRun->engine, gWebRun->game, false, "/tmp/bp-live-state.json", &err)
             ? 0
             : 1;
}
#endif

int Run(const Options& options, const GameModule& game) {
  ClearStartupMarks();
  MarkStartup("main");
  auto run = std::make_unique<RunState>(options, game);
  const Options& o = run->o;
  Session& s = run->s;
  std::error_code ec;
  run->content = ResolveContentDir(o);
  const std::string& content = run->content;
  if (!fs::is_directory(content, ec)) return Fail(content + ": no content pack folder there");
  if (!o.inputFile.empty() && !fs::is_regular_file(o.inputFile, ec))
    return Fail(o.inputFile + ": no such input script");
  if (!o.dataDir.empty() && fs::exists(o.dataDir, ec) && !fs::is_directory(o.dataDir, ec))
    return Fail("--data-dir " + o.dataDir + ": not a folder");
  std::string err;
  if (!o.logFile.empty() && !run->logFile.Open(o.logFile, &err)) return Fail(err);

  if (!o.inputFile.empty()) {
    if (!platform::LoadInputScript(o.inputFile, s.scriptEvents, &err)) return Fail(err);
    s.script = std::make_unique<platform::ScriptPlayer>(s.scriptEvents);
  }
  if (!o.recordFile.empty()) {
    if (!s.recorder.Open(o.recordFile, &err)) return Fail(err);
    s.recording = true;
  }

  engine::Application::ResetQuit();
  engine::Application::SetImageEffectsSupported(true);
  engine::input::Reset();
  engine::EngineSettings settings;
  settings.dataDir = o.dataDir;
  // Progress is saved in play; a headless run without --data-dir keeps it in memory, so that
  // automation never touches the player's saved game and repeated runs stay identical.
  settings.loadPrefs = !o.headless || !o.dataDir.empty();
  run->engine = std::make_unique<engine::Engine>(settings);
  engine::Engine& engine = *run->engine;
  InstallModules(engine, run->game);
  MarkStartup("engine");
  const uint64_t seed =
      o.seed ? *o.seed
             : (o.headless ? 1
                           : static_cast<uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::random::Seed(seed);
  if (o.headless) engine::audio::SetBackend(std::make_unique<platform::RecordingAudioBackend>());

  engine::ContentPack& pack = run->pack;
  if (!pack.Open(engine, content, &err)) return Fail(err);
  MarkStartup("content");
  {
    std::vector<std::string> problems;
    static const nlohmann::json kNone;
    const nlohmann::json& settings = pack.Settings();
    const auto input = settings.find("input");
    engine::input::ConfigureController(input != settings.end() ? *input : kNone, problems);
    for (const std::string& p : problems) engine::log::Error(content + "/project.json: " + p);
  }
  const auto refIt = pack.Settings().find("referenceResolution");
  if (refIt != pack.Settings().end() && refIt->is_array() && refIt->size() == 2 &&
      (*refIt)[0].is_number_integer() && (*refIt)[1].is_number_integer())
    engine::Screen::SetSize((*refIt)[0].get<int>(), (*refIt)[1].get<int>());
  if (game.startRun) game.startRun();
  if (o.level && game.selectLevel) game.selectLevel(*o.level);
  // The world is drawn at the art's resolution and scaled onto the screen in one copy.
  engine::SetWorldPixelsPerUnit(pack.Settings().contains("pixelsPerUnit") ? pack.PixelsPerUnit()
                                                                          : 0);
  const std::string scene = StartScene(o, engine);
  if (scene.empty()) return Fail(content + ": the pack lists no scene");
  if (!pack.LoadScene(scene)) return Fail("cannot open the scene \"" + scene + "\" (see the log)");
  MarkStartup("scene");

  if (o.headless) return EndRun(*run, RunHeadless(o, engine, s, content));
#ifdef __EMSCRIPTEN__
  run->loop = std::make_unique<WindowLoop>(o, engine, s, content);
  if (!run->loop->Open(&err)) return EndRun(*run, Fail(err));
  run->prefsWrites = engine.Preferences().Writes();
  // The browser calls WebFrame on every display refresh from here on; the run is left to it.
  gWebRun = run.get();
  emscripten_set_main_loop_arg(&WebFrame, run.release(), 0, 1);
  return 0;
#else
  return EndRun(*run, RunWindow(o, engine, s, content));
#endif
}

}  // namespace app
