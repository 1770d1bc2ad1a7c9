#include "app/run.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/state_dump.h"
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
#include "engine/ui/ui_system.h"
#include "platform/headless/input_script.h"
#include "platform/headless/recording_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace app {

namespace {
namespace fs = std::filesystem;

int Fail(const std::string& why, int code = 1) {
  std::fprintf(stderr, "brightpath: %s\n", why.c_str());
  return code;
}

// Writes the engine log to a file for the life of the run.
class LogFile {
 public:
  ~LogFile() {
    if (sink_) engine::log::RemoveSink(sink_);
    if (f_) std::fclose(f_);
  }
  bool Open(const std::string& path, std::string* error) {
    f_ = std::fopen(path.c_str(), "w");
    if (!f_) {
      if (error) *error = path + ": cannot write the log";
      return false;
    }
    std::FILE* f = f_;
    sink_ = engine::log::AddSink([f](engine::LogLevel l, std::string_view text) {
      std::fprintf(f, "%s %.*s\n", engine::LogLevelName(l), static_cast<int>(text.size()),
                   text.data());
      std::fflush(f);
    });
    return true;
  }

 private:
  std::FILE* f_ = nullptr;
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

std::string ShotName(const std::string& dir, uint64_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "screenshot-%06llu.png", static_cast<unsigned long long>(frame));
  return (fs::path(dir.empty() ? "." : dir) / name).string();
}

platform::ScriptEvent FromFed(const platform::FedInput& in, int frame) {
  using A = platform::ScriptEvent::Action;
  using T = platform::FedInput::Type;
  platform::ScriptEvent e;
  e.frame = frame;
  e.key = in.code;
  e.id = in.code;
  e.x = std::clamp(in.normalized.x, 0.0f, 1.0f);
  e.y = std::clamp(in.normalized.y, 0.0f, 1.0f);
  switch (in.type) {
    case T::Key:
      e.action = in.down ? A::Press : A::Release;
      break;
    case T::MouseDown:
      e.action = A::MouseDown;
      break;
    case T::MouseUp:
      e.action = A::MouseUp;
      break;
    case T::MouseMove:
      e.action = A::MouseMove;
      break;
    case T::TouchDown:
      e.action = A::TouchDown;
      break;
    case T::TouchMove:
      e.action = A::TouchMove;
      break;
    case T::TouchUp:
      e.action = A::TouchUp;
      break;
  }
  return e;
}

struct Session {
  const Options& o;
  std::unique_ptr<platform::ScriptPlayer> script;
  std::vector<platform::ScriptEvent> scriptEvents;
  platform::InputRecorder recorder;
  bool recording = false;

  // Feeds the script's events of `frame` (and copies them into the recording).
  void FeedScript(int frame) {
    if (!script) return;
    if (recording)
      for (const auto& e : scriptEvents)
        if (e.frame == frame) recorder.Record(e);
    script->Feed(frame);
  }
};

int RunHeadless(const Options& o, engine::Engine& engine, Session& s, const std::string& content) {
  if (o.windowGiven) engine::Screen::FollowWindowShape(o.windowWidth, o.windowHeight);
  // Made up front even without screenshots: it also measures text for the interface layout,
  // which must not change with the screenshots asked for.
  auto canvas = std::make_unique<platform::SoftwareCanvas>(
      engine::Screen::Width(), engine::Screen::Height(), platform::FindFont(content));
  auto shoot = [&](const std::string& path) {
    canvas->Draw(engine::DrawList::Current());
    std::string err;
    if (!canvas->Ok() || !canvas->SavePng(path, &err)) {
      Fail(err.empty() ? "cannot draw the screenshot " + path : err);
      return false;
    }
    return true;
  };
  const int frames = *o.frames;
  bool ok = true;
  for (int f = 0; f < frames; ++f) {
    s.FeedScript(f);
    engine.Frame(1.0 / 60.0);
    for (const Screenshot& shot : o.screenshots)
      if (shot.frame == f) ok = shoot(shot.path) && ok;
    if (s.recording) s.recorder.Flush();
    if (engine::Application::QuitRequested()) break;
  }
  for (const Screenshot& shot : o.screenshots)
    if (shot.frame < 0) ok = shoot(shot.path) && ok;
  return ok ? 0 : 1;
}

int RunWindow(const Options& o, engine::Engine& engine, Session& s, const std::string& content) {
  platform::WindowOptions wo;
  wo.width = o.windowWidth;
  wo.height = o.windowHeight;
  wo.fullScreen = o.fullScreen;
  wo.software = o.software;
  wo.fontPath = platform::FindFont(content);
  platform::SdlWindow window;
  std::string err;
  if (!window.Open(wo, &err)) return Fail(err);
  engine::audio::SetBackend(platform::OpenMixerAudio(content));
  Uint64 last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  bool ok = true;
  int frame = 0;
  platform::InputTap tap;
  if (s.recording)
    tap = [&](const platform::FedInput& in) { s.recorder.Record(FromFed(in, frame)); };
  while (!o.frames || frame < *o.frames) {
    if (!window.PumpEvents(tap)) break;
    const Uint64 now = SDL_GetPerformanceCounter();
    double dt = static_cast<double>(now - last) / freq;
    last = now;
    if (window.Paused()) {
      // Nothing advances while the window is in the background.
      SDL_Delay(50);
      last = SDL_GetPerformanceCounter();
      continue;
    }
    s.FeedScript(frame);
    engine.Frame(dt);
    window.Draw(engine::DrawList::Current());
    for (const Screenshot& shot : o.screenshots)
      if (shot.frame == frame && !window.Drawer().SavePng(shot.path, &err)) ok = !Fail(err);
    if (window.TakeScreenshotRequest()) {
      const std::string path = ShotName(o.dataDir, engine.Time().frameCount);
      if (window.Drawer().SavePng(path, &err))
        engine::log::Info("screenshot: " + path);
      else
        engine::log::Warning(err);
    }
    const bool last = o.frames && frame + 1 >= *o.frames;
    if (last || engine::Application::QuitRequested())
      for (const Screenshot& shot : o.screenshots)
        if (shot.frame < 0 && !window.Drawer().SavePng(shot.path, &err)) ok = !Fail(err);
    window.Present();
    if (s.recording) s.recorder.Flush();
    ++frame;
    if (engine::Application::QuitRequested()) break;
    // Frame pacing to the target rate (vsync alone may run faster on high-refresh screens).
    const int target = engine.Time().targetFrameRate;
    if (target > 0) {
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
      const double wait = 1.0 / target - spent;
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  if (!o.frames)
    for (const Screenshot& shot : o.screenshots)
      if (shot.frame < 0 && !window.Drawer().SavePng(shot.path, &err)) ok = !Fail(err);
  return ok ? 0 : 1;
}
}  // namespace

std::string ResolveContentDir(const Options& o) {
  if (!o.contentDir.empty()) return o.contentDir;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path nextTo = exe.parent_path() / "content";
    if (fs::is_regular_file(nextTo / "project.json", ec)) return nextTo.string();
  }
  return BP_SOURCE_CONTENT_DIR;
}

int Run(const Options& o, const GameModule& game) {
  std::error_code ec;
  const std::string content = ResolveContentDir(o);
  if (!fs::is_directory(content, ec)) return Fail(content + ": no content pack folder there");
  if (!o.inputFile.empty() && !fs::is_regular_file(o.inputFile, ec))
    return Fail(o.inputFile + ": no such input script");
  LogFile logFile;
  std::string err;
  if (!o.logFile.empty() && !logFile.Open(o.logFile, &err)) return Fail(err);

  Session s{o, nullptr, {}, {}, false};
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
  engine::Engine engine(settings);
  InstallModules(engine, game);
  const uint64_t seed =
      o.seed ? *o.seed
             : (o.headless ? 1
                           : static_cast<uint64_t>(
                                 std::chrono::steady_clock::now().time_since_epoch().count()));
  engine::random::Seed(seed);
  if (o.headless) engine::audio::SetBackend(std::make_unique<platform::RecordingAudioBackend>());

  engine::ContentPack pack;
  if (!pack.Open(engine, content, &err)) return Fail(err);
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
  if (o.level && game.selectLevel) game.selectLevel(*o.level);
  const std::string scene = StartScene(o, engine);
  if (scene.empty()) return Fail(content + ": the pack lists no scene");
  if (!pack.LoadScene(scene)) return Fail("cannot open the scene \"" + scene + "\" (see the log)");

  int rc = o.headless ? RunHeadless(o, engine, s, content) : RunWindow(o, engine, s, content);
  if (!o.dumpStateFile.empty() &&
      !WriteStateDump(engine, game, o.dumpObjects, o.dumpStateFile, &err))
    rc = Fail(err);
  engine::audio::SetBackend(nullptr);
  if (!o.headless) SDL_Quit();
  return rc;
}

}  // namespace app
