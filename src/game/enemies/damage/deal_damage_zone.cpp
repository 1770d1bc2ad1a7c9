/*
 * Hurts the player on entry and again at intervals while the player stays inside. Enter and stay
 * events both lead to `Hurt`, and `allowMakeDamage` is the gate between them: a hit closes it, and
 * the delayed `AllowDamage` or the player's exit opens it. With a rate of 2, a hit at second 0 is
 * followed by the first stay event after second 2.
 */
#include "game/enemies/damage/deal_damage_zone.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void DealDamageZone::OnTriggerEnter(engine::Collider& other) {
  Hurt(other);
}

void DealDamageZone::OnTriggerStay(engine::Collider& other) {
  Hurt(other);
}

void DealDamageZone::Hurt(engine::Collider& other) {
  if (dealDamage == 0 || !allowMakeDamage) return;
  Player* player = game::CurrentPlayer();
  // Compares with the player's own object, so a collider on one of its children does not trigger
  // the zone.
  if (!player || other.Owner() != player->Owner()) return;
  auto* target = player->Owner()->GetComponent<ICanTakeDamage>();
  if (!target) return;
  target->TakeDamage(dealDamage, {0, 0}, Owner(), player->Owner()->Position());
  allowMakeDamage = false;
  // Without `damageGoOn` no timer is set, and only leaving opens the gate again.
  if (damageGoOn) Invoke("AllowDamage", damageRate);
}

void DealDamageZone::OnTriggerExit(engine::Collider& other) {
  Player* player = game::CurrentPlayer();
  if (!player || other.Owner() != player->Owner()) return;
  // A timer left running would cut the next wait short: with a rate of 2, a hit at 0 and a new
  // entry at 1, the old call would open the gate at 2 instead of 3.
  CancelInvoke();
  allowMakeDamage = true;
}

void DealDamageZone::Describe() {
  engine::Register<DealDamageZone>("DealDamageZone")
      .Base<engine::Component>()
      .Field("damageGoOn", &DealDamageZone::damageGoOn)
      .Field("dealDamage", &DealDamageZone::dealDamage)
      .Field("damageRate", &DealDamageZone::damageRate)
      .Method("AllowDamage", &DealDamageZone::AllowDamage);
}

}  // namespace game
