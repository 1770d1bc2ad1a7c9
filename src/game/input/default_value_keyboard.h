// The keyboard assignment of the controls: one key code per control (see engine/input/input.h;
// a game controller drives the same codes through the engine's controller mapping). Keys the
// player chose in the options are kept in the preference store under "bp.key." + the
// control's name and replace the scene's keys when the assignment is created.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/input/input.h"

namespace game {

class DefaultValueKeyboard : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<DefaultValueKeyboard> Instance;

  int Left = engine::kKeyLeftArrow;    // 276
  int Right = engine::kKeyRightArrow;  // 275
  int Up = engine::kKeyUpArrow;        // 273
  int Down = engine::kKeyDownArrow;    // 274
  int Jump = engine::kKeySpace;        // 32
  int Shooting = engine::kKeyK;        // 107
  int Melee = engine::kKeyL;           // 108
  int Pause = engine::kKeyEscape;      // 27
  int Cannon = engine::kKeyC;          // 99

  struct Slot {
    const char* control;
    int DefaultValueKeyboard::*field;
    int byDefault;
  };
  // The controls in the order the options list them.
  static const std::array<Slot, 9>& Slots();
  static inline const std::string kKeyPrefix = "bp.key.";

  // Keys a control may take: letters, digits, arrows, Space, Return, Tab, Backspace and Escape
  // (the window's own F11 and F12 never).
  static bool Assignable(int code);
  // The stored key of a control, else its default.
  static int StoredKey(std::string_view control);
  // Stores a key for a control (an unassignable code is ignored).
  static void StoreKey(std::string_view control, int code);
  // Forgets every stored key.
  static void ClearStoredKeys();

  void OnCreate() override;
  // The scene's keys, with the stored ones in their place; the game controller's buttons follow
  // the keys of their controls.
  void ReadStoredKeys();

 private:
  std::array<int, 9> sceneKeys_{};  // as the scene set them, before the stored keys
};

}  // namespace game
