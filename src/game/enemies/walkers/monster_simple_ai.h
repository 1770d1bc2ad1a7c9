// An animated walker: the walker's moves with an animator speed parameter and a jumping death.
#pragma once

#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "engine/render/animator_ids.h"
#include "game/enemies/walkers/enemy_ai.h"

namespace game {

class MonsterSimpleAI : public EnemyAI {
 public:
  engine::Ref<engine::Animator> animator;  // the object's own when empty

  void OnStart() override;
  void OnUpdate() override;
  void Dead() override;
  void OnRespawn() override;

  static void Describe();

 private:
  engine::AnimatorIds<1> speedId_{{"speed"}};
};

}  // namespace game
