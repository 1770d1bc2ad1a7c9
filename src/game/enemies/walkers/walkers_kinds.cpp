/*
 * Registers the walker kinds by calling the Describe() of each class; EnemyAI comes before
 * MonsterSimpleAI and MonsterSnail, which name it as their base. A new walker kind needs its own
 * call here.
 */
#include "game/enemies/walkers/walkers_kinds.h"

#include "game/enemies/walkers/bird_ai.h"
#include "game/enemies/walkers/detect_monster_falling.h"
#include "game/enemies/walkers/enemy_ai.h"
#include "game/enemies/walkers/fish_ai.h"
#include "game/enemies/walkers/monster_iv.h"
#include "game/enemies/walkers/monster_simple_ai.h"
#include "game/enemies/walkers/monster_snail.h"

namespace game {

void RegisterWalkersKinds() {
  EnemyAI::Describe();
  MonsterSimpleAI::Describe();
  MonsterSnail::Describe();
  BirdAI::Describe();
  MonsterIV::Describe();
  DetectMonsterFalling::Describe();
  FishAI::Describe();
}

}  // namespace game
