// The small enums the power-ups share: what god mode does, and the look of a shield.
#pragma once

namespace game {

// God mode: enemies touched are killed outright (`Kill`) or take the god-mode damage (`Damage`).
enum class GodmodeType { Kill = 0, Damage = 1 };

// The look of a shield.
enum class EffectNo { Effect1 = 0, Effect2 = 1, Effect3 = 2 };

// The shield's look number (1 to 3) for an EffectNo; anything else is look 1.
inline int EffectNumber(EffectNo e) {
  switch (e) {
    case EffectNo::Effect2:
      return 2;
    case EffectNo::Effect3:
      return 3;
    default:
      return 1;
  }
}

// Registers both enums (harmless when called again).
void DescribePowerUpTypes();

}  // namespace game
