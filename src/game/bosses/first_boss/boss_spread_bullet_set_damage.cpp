/*
 * Copies one damage value into the damage dealers on this object and its children when it starts,
 * replacing whatever each was set to; later changes to the value are not passed on.
 */
#include "game/bosses/first_boss/boss_spread_bullet_set_damage.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/enemies/damage/give_damage_to_player.h"

namespace game {

void BossSpreadBulletSetDamage::OnStart() {
  for (GiveDamageToPlayer* g : Owner()->GetComponentsInChildren<GiveDamageToPlayer>(true))
    g->DamageToPlayer = damage;
}

void BossSpreadBulletSetDamage::Describe() {
  engine::Register<BossSpreadBulletSetDamage>("BossSpreadBulletSetDamage")
      .Base<engine::Component>()
      .Field("damage", &BossSpreadBulletSetDamage::damage);
}

}  // namespace game
