#include "platform/sdl/sdl_input.h"

#include "engine/input/input.h"
#include "engine/render/renderers.h"

namespace platform {

namespace {
// Window pixels → screen pixels when no renderer maps them (the screen stretches over the
// window).
engine::Vec2 ToScreen(engine::Vec2 p, SDL_Window* window) {
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return p;
  return {p.x * engine::Screen::Width() / w, p.y * engine::Screen::Height() / h};
}
}  // namespace

void OpenControllers() {
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i)) SDL_GameControllerOpen(i);
}

bool FeedSdlEvent(const SDL_Event& e, SDL_Window* window, SDL_Renderer* renderer,
                  const InputTap& tap) {
  namespace in = engine::input;
  using engine::TouchPhase;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) return true;
      const int code = in::KeyCodeFromSdlKeycode(e.key.keysym.sym);
      if (code == engine::kKeyNone) return true;
      const bool down = e.type == SDL_KEYDOWN;
      in::KeyEvent(code, down);
      if (tap) tap({FedInput::Type::Key, code, down, {}});
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as finger events; SDL's synthesised mouse copies would count twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // With a logical size SDL already reports mouse positions in screen pixels.
      const engine::Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      in::MouseButton(down, renderer ? p : ToScreen(p, window));
      if (tap) {
        const engine::Vec2 n{p.x / engine::Screen::Width(), p.y / engine::Screen::Height()};
        tap({down ? FedInput::Type::MouseDown : FedInput::Type::MouseUp, 0, down, n});
      }
      return true;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      const engine::Vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      in::MouseMove(renderer ? p : ToScreen(p, window));
      if (tap && (e.motion.state & SDL_BUTTON_LMASK))
        tap({FedInput::Type::MouseMove,
             0,
             true,
             {p.x / engine::Screen::Width(), p.y / engine::Screen::Height()}});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL's renderer has already mapped the finger into its logical viewport (0..1 of the
      // screen, letterbox bars clamped to the edges), so only the screen size applies here;
      // without a renderer the position is 0..1 of the window, which the screen stretches over.
      const engine::Vec2 p{e.tfinger.x * engine::Screen::Width(),
                           e.tfinger.y * engine::Screen::Height()};
      const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                        : TouchPhase::Moved;
      const int id = static_cast<int>(e.tfinger.fingerId);
      in::TouchEvent(id, phase, p);
      if (tap) {
        const FedInput::Type t = phase == TouchPhase::Began   ? FedInput::Type::TouchDown
                                 : phase == TouchPhase::Ended ? FedInput::Type::TouchUp
                                                              : FedInput::Type::TouchMove;
        tap({t, id, phase != TouchPhase::Ended, {e.tfinger.x, e.tfinger.y}});
      }
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      in::ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    case SDL_CONTROLLERAXISMOTION:
      in::ControllerAxis(e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
      return true;
    case SDL_CONTROLLERDEVICEADDED:
      SDL_GameControllerOpen(e.cdevice.which);
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which))
        SDL_GameControllerClose(c);
      in::ReleaseAll();
      return true;
    default:
      return false;
  }
}

}  // namespace platform
