// The windowed run, one frame at a time: the desktop loop calls Step until the run ends and
// paces the frames itself; in a browser the page's display refresh calls Step once per frame.
#pragma once

#include <SDL.h>

#include <string>

#include "app/frame_stats.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/core/engine.h"
#include "platform/sdl/sdl_window.h"

namespace app {

class WindowLoop {
 public:
  enum class StepResult { Drew, Paused, Ended };

  WindowLoop(const Options& o, engine::Engine& engine, Session& s, std::string content);
  // Opens the window and the sound device; false with `error` set when no window opens.
  bool Open(std::string* error);
  // One frame: events, the game advanced by the real time since the last frame, drawing,
  // screenshots. Paused: the window is in the background and nothing advanced. Ended: the
  // window closed, the game quit or the frame count ran out (nothing more may be stepped).
  StepResult Step();
  // Seconds still to wait after a drawn frame to hold the game's target frame rate.
  double PaceWait() const;
  // Starts the frame clock anew (after a wait in the background, which is no game time).
  void RestartClock() { last_ = SDL_GetPerformanceCounter(); }
  // The screenshots due at the end of the run and the frame figures (--frame-stats); the run's
  // exit status (0, or 1 when an output could not be written).
  int Finish();

 private:
  // Saves the window's picture through a temporary file, checked to be a whole PNG.
  bool SaveShot(const std::string& path, std::string* error);

  const Options& o_;
  engine::Engine& engine_;
  Session& s_;
  std::string content_;
  platform::SdlWindow window_;
  platform::InputTap tap_;
  Uint64 last_ = 0, now_ = 0;
  double freq_ = 1;
  int frame_ = 0;
  FrameStats stats_;
  double cpu0_ = 0;
  bool ok_ = true;
  bool ended_ = false;
};

}  // namespace app
