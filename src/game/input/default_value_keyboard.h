// The keyboard assignment of the controls: one key code per control (see engine/input/input.h;
// a game controller drives the same codes through the engine's controller mapping).
#pragma once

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

  void OnCreate() override { Instance = this; }
};

}  // namespace game
