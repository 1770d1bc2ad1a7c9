// Feeds SDL events into the engine's input state (keys, mouse, touches, game controllers).
#pragma once

#include <SDL.h>

#include <functional>

#include "engine/core/math.h"

namespace platform {

// What an event meant to the engine, for recording live play (positions in 0..1 of the
// window; key codes of engine/input/input.h).
struct FedInput {
  enum class Type { Key, MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp } type;
  int code = 0;  // key code, or touch id
  bool down = false;
  engine::Vec2 normalized;
};
using InputTap = std::function<void(const FedInput&)>;

// Translates one SDL event into the engine's feeding calls. Pointer positions become screen
// pixels of the rendering, whose logical size `renderer` maps into the window (it may be null:
// positions scale to the screen size from the window size). Returns true for input events.
bool FeedSdlEvent(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer,
                  const InputTap& tap = {});

// Opens every game controller plugged in now, and later ones on SDL_CONTROLLERDEVICEADDED.
void OpenControllers();

}  // namespace platform
