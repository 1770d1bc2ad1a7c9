// A fire ball thrown up and falling back (its motion comes from the content): it points along
// its motion and goes out when a shot hits it.
#pragma once

#include "engine/core/component.h"
#include "game/core/interfaces.h"

namespace game {

class FireBallAI : public engine::Component, public ICanTakeDamage, public IPlayerRespawnListener {
 public:
  bool isKillByProjectile = true;
  float oldY = 0;

  void OnStart() override;
  void OnUpdate() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

  static void Describe();
};

}  // namespace game
