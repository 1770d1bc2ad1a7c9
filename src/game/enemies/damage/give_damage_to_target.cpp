/*
 * Every stay contact starts a routine, and isWorked is the gate they share. The first routine to
 * pass all the tests closes the gate, deals the hit and reopens it after the wait, while the
 * others end at once. The gate belongs to the dealer, not to the victim, so two targets inside
 * together share one hit per period.
 */
#include "game/enemies/damage/give_damage_to_target.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void GiveDamageToTarget::OnTriggerStay(engine::Collider& other) {
  StartRoutine(HitCo(&other));
}

engine::Routine GiveDamageToTarget::HitCo(engine::Ref<engine::Collider> other) {
  engine::Collider* c = other.Get();
  if (isWorked || Damage == 0 || !c) co_return;
  engine::SceneObject* victim = c->Owner();
  // Contacts refused here or below leave the gate open for the next one.
  if (!targetLayer.Contains(victim->Layer())) co_return;
  auto* target = victim->GetComponent<ICanTakeDamage>();
  if (!target) co_return;
  if (deadDamageToPlayer == DEALDAMAGETOPLAYER::FallTo) {
    Player* player = game::CurrentPlayer();
    // Only a rising player prevents the hit; a vertical speed of 0 lets it through.
    if (player && player->velocity.y > 0) co_return;
  }
  // Closed before the hit and the wait, so contacts arriving meanwhile find it shut.
  isWorked = true;
  engine::SceneObject* by = ownerObject.Get();
  target->TakeDamage(static_cast<float>(Damage), {0, 0}, by ? by : Owner(), victim->Position());
  if (!repeatDamage) co_return;
  co_await engine::WaitForSeconds(damageRate);
  isWorked = false;
}

void GiveDamageToTarget::Describe() {
  engine::RegisterEnum<DEALDAMAGETOPLAYER>("DEALDAMAGETOPLAYER", {{"Contact", 0}, {"FallTo", 1}});
  engine::Register<GiveDamageToTarget>("GiveDamageToTarget")
      .Base<engine::Component>()
      .Field("deadDamageToPlayer", &GiveDamageToTarget::deadDamageToPlayer)
      .Field("Owner", &GiveDamageToTarget::ownerObject)
      .Field("Damage", &GiveDamageToTarget::Damage)
      .Field("targetLayer", &GiveDamageToTarget::targetLayer)
      .Field("repeatDamage", &GiveDamageToTarget::repeatDamage)
      .Field("damageRate", &GiveDamageToTarget::damageRate);
}

}  // namespace game
