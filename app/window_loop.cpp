/*
 * Drives the windowed run frame by frame. Open sets up the window, the sound and the clock and
 * must succeed before Step is called; each Step pumps events, feeds the script, advances the
 * engine, draws, saves due screenshots and presents. frame_ ties script events, recording,
 * screenshots and the frame limit to one count. Failed saves are gathered in ok_, which Finish
 * turns into the exit status.
 */
#include "app/window_loop.h"

#include "app/startup_marks.h"
#include "platform/headless/output_file.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"
#include "platform/sdl/sdl_audio.h"

namespace app {

namespace {

// Returns false so that a caller can report and clear its flag in one step: ok_ = Fail(err).
bool Fail(const std::string& why) {
  std::fprintf(stderr, "brightpath: %s\n", why.c_str());
  return false;
}

// Pads the number to six digits, so names sort in frame order: frame 42 gives
// screenshot-000042.png. An empty dir means the working directory.
std::string ShotName(const std::string& dir, uint64_t frame) {
  char name[64];
  std::snprintf(name, sizeof name, "screenshot-%06llu.png", static_cast<unsigned long long>(frame));
  return (std::filesystem::path(dir.empty() ? "." : dir) / name).string();
}

platform::ScriptEvent FromFed(const platform::FedInput& in, int frame) {
  using A = platform::ScriptEvent::Action;
  using T = platform::FedInput::Type;
  platform::ScriptEvent e;
  e.frame = frame;
  e.key = in.code;
  e.id = in.code;
  // A pointer dragged outside the window is recorded at its edge: -0.2 becomes 0.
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

}  // namespace

WindowLoop::WindowLoop(const Options& o, engine::Engine& engine, Session& s, std::string content)
    : o_(o), engine_(engine), s_(s), content_(std::move(content)) {}

bool WindowLoop::Open(std::string* error) {
  platform::WindowOptions wo;
  wo.width = o_.windowWidth;
  wo.height = o_.windowHeight;
  wo.fullScreen = o_.fullScreen;
  wo.software = o_.software;
  wo.fontPath = platform::FindFont(content_);
  if (!window_.Open(wo, error)) return false;
  MarkStartup("window");
  engine::audio::SetBackend(platform::OpenMixerAudio(content_));
  MarkStartup("audio");
  freq_ = static_cast<double>(SDL_GetPerformanceFrequency());
  last_ = SDL_GetPerformanceCounter();
  // Without a recording tap_ stays empty. The lambda reads frame_ at the time of the event, before
  // Step raises it, so an event is stamped with the frame it precedes.
  if (s_.recording)
    tap_ = [this](const platform::FedInput& in) { s_.recorder.Record(FromFed(in, frame_)); };
  if (!o_.frameStatsFile.empty()) stats_.Start();
  return true;
}

WindowLoop::StepResult WindowLoop::Step() {
  if (ended_ || (o_.frames && frame_ >= *o_.frames)) return StepResult::Ended;
  const bool timed = !o_.frameStatsFile.empty();
  if (timed) cpu0_ = FrameStats::ThreadCpuSeconds();
  if (!window_.PumpEvents(tap_)) {
    ended_ = true;
    return StepResult::Ended;
  }
  now_ = SDL_GetPerformanceCounter();
  const double dt = static_cast<double>(now_ - last_) / freq_;
  // Moved on before the pause check, so paused time never reaches the engine as one long step.
  last_ = now_;
  // Nothing advances while the window is in the background.
  if (window_.Paused()) return StepResult::Paused;
  std::string err;
  s_.FeedScript(frame_);
  engine_.Frame(dt);
  if (frame_ == 0) MarkStartup("first frame");
  window_.Draw(engine::DrawList::Current());
  if (frame_ == 0) MarkStartup("first draw");
  // A failed save does not stop the run; it only clears ok_.
  for (const Screenshot& shot : o_.screenshots)
    if (shot.frame == frame_ && !SaveShot(shot.path, &err)) ok_ = Fail(err);
  // A shot requested in play is named after the engine's frame count, and its failure is only
  // logged, leaving the exit status alone.
  if (window_.TakeScreenshotRequest()) {
    const std::string path = ShotName(o_.dataDir, engine_.Time().frameCount);
    if (SaveShot(path, &err))
      engine::log::Info("screenshot: " + path);
    else
      engine::log::Warning(err);
  }
  // Frames count from 0: with a limit of 10, frame 9 is the last.
  const bool last = o_.frames && frame_ + 1 >= *o_.frames;
  if (last || engine::Application::QuitRequested())
    for (const Screenshot& shot : o_.screenshots)
      if (shot.frame < 0 && !SaveShot(shot.path, &err)) ok_ = Fail(err);
  window_.Present();
  if (timed) {
    if (frame_ == 0) stats_.SetFirstPresent(FrameStats::SecondsSinceLaunch());
    stats_.AddFrame(stats_.WallSeconds(), FrameStats::ThreadCpuSeconds() - cpu0_);
  }
  if (s_.recording) s_.recorder.Flush();
  // Reached only by drawn frames, so a pause uses up no script frames.
  ++frame_;
  if (engine::Application::QuitRequested()) {
    ended_ = true;
    return StepResult::Ended;
  }
  return StepResult::Drew;
}

// Counts from now_, taken in Step after the events: at 60 fps with 5 ms spent, about 11.7 ms
// remain; a late frame gives 0.
double WindowLoop::PaceWait() const {
  // Frame pacing to the target rate (vsync alone may run faster on high-refresh screens).
  const int target = engine_.Time().targetFrameRate;
  if (target <= 0) return 0;
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now_) / freq_;
  return std::max(0.0, 1.0 / target - spent);
}

int WindowLoop::Finish() {
  std::string err;
  if (!o_.frames)
    for (const Screenshot& shot : o_.screenshots)
      if (shot.frame < 0 && !SaveShot(shot.path, &err)) ok_ = Fail(err);
  if (!o_.frameStatsFile.empty() &&
      !stats_.Write(o_.frameStatsFile, window_.Drawer().DriverName(), &err))
    ok_ = Fail(err);
  return ok_ ? 0 : 1;
}

bool WindowLoop::SaveShot(const std::string& path, std::string* error) {
  return platform::SaveCheckedPng(
      [this](const std::string& p, std::string* e) { return window_.Drawer().SavePng(p, e); }, path,
      error);
}

}  // namespace app
