// A burst of one shot to the right (and one to the left when two-directional), fired when the
// burst object is enabled; the burst then switches itself off.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class Projectile;

class TornadoBullet : public engine::Component {
 public:
  bool TA_twoDirection = true;
  int damagePerBullet = 50;
  engine::Ref<game::Projectile> projectile;  // template
  float bulletSpeed = 5;
  std::shared_ptr<engine::AudioClip> sound;

  void OnEnable() override;
  void Init(bool twoDirection, int damagePerBullet, float bulletSpeed);

  static void Describe();
};

}  // namespace game
