/*
 * An entering player passes the state checks, then the cooldown, and is then pushed and hurt.
 * nextDamage carries the cooldown from one entry to the next. The object can end in two ways, by
 * its own hit or by damage from others, each with its own switch.
 */
#include "game/enemies/damage/give_damage_to_player.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/damage_markers.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void GiveDamageToPlayer::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* obj = other.Owner();
  Player* player = obj->GetComponent<Player>();
  // These refusals come before the cooldown is stamped, so a refused entry does not delay the next
  // real hit.
  if (!player || !player->isPlaying || player->GodMode || game::IsHidden(*player)) return;
  engine::SceneObject* self = Owner();
  if (GetComponent<CanBeJumpOn>() && obj->Position().y > self->Position().y) return;

  const double now = engine::time::Now();
  // After a hit at 12.0 with rateDamage 0.2, entries before 12.2 are ignored.
  if (now < static_cast<double>(nextDamage) + rateDamage) return;
  nextDamage = static_cast<float>(now);
  // Zero damage also skips the push and the removal below.
  if (DamageToPlayer == 0) return;

  const engine::Vec2 push = fight::ContactPush(*player, self->Position());
  player->SetForce(push.x, push.y);
  player->TakeDamage(static_cast<float>(DamageToPlayer), {0, 0}, self, obj->Position());

  if (isDestroyWhenHitPlayer) {
    if (engine::SceneObject* fx = DestroyFx.Get())
      engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
    // The object stays for another 0.1 s. The default cooldown of 0.2 s outlasts that, so a second
    // entry in between does no harm.
    engine::Remove(self, 0.1f);
  }
}

void GiveDamageToPlayer::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (canBeHitByOther) engine::Remove(Owner());
}

void GiveDamageToPlayer::Describe() {
  engine::Register<GiveDamageToPlayer>("GiveDamageToPlayer")
      .Base<engine::Component>()
      .Field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
      .Field("DestroyFx", &GiveDamageToPlayer::DestroyFx)
      .Field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer)
      .Field("rateDamage", &GiveDamageToPlayer::rateDamage)
      .Field("pushPlayer", &GiveDamageToPlayer::pushPlayer)
      .Field("canBeHitByOther", &GiveDamageToPlayer::canBeHitByOther);
}

}  // namespace game
