// Tells whether a bullet button has something to shoot.
#pragma once

#include "engine/core/component.h"

namespace game {

enum class BulletType { Normal = 0, Power = 1, Track = 2, Spread = 3, Laser = 4, Dart = 5 };

class BulletButtonAvailableUI : public engine::Component {
 public:
  static void Describe();
  BulletType bulletType = BulletType::Normal;

  // True only for normal bullets while the stored normal-bullet count is above 0.
  bool isAvailable() const;
};

}  // namespace game
