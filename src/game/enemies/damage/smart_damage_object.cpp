/*
 * Hurts or kills the player who enters the trigger, and lets the same object be worn down and
 * removed by hits. Contact reads only damageType and damage, while hits work on currentHealth,
 * which OnStart fills from health, so the object must have started before it is hit. Describe
 * binds the editable fields by name.
 */
#include "game/enemies/damage/smart_damage_object.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void SmartDamageObject::OnTriggerEnter(engine::Collider& other) {
  Player* player = game::CurrentPlayer();
  if (!player || other.Owner() != player->Owner()) return;
  const float d = damageType == DamageType::KILL ? fight::kKillDamage : damage;
  player->TakeDamage(d, {0, 0}, Owner(), Owner()->Position());
}

void SmartDamageObject::TakeDamage(float dmg, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (!Enabled() || isDead || !canBeHit) return;
  engine::SceneObject* self = Owner();
  currentHealth -= dmg;
  // With the default health of 50 and hits of 30, the first leaves 20 and plays hurtSound, and the
  // second gives -10 and ends here.
  if (currentHealth <= 0) {
    // Set ahead of the removal, so a further hit returns at the guard above and no second effect
    // appears.
    isDead = true;
    fight::PlaySfx(deadSound);
    if (engine::SceneObject* fx = DestroyEffect.Get())
      engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
    engine::Remove(self);
    return;
  }
  fight::PlaySfx(hurtSound);
  if (engine::SceneObject* fx = HurtEffect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
}

void SmartDamageObject::Describe() {
  engine::RegisterEnum<DamageType>("DamageType", {{"KILL", 0}, {"DAMAGE", 1}});
  engine::Register<SmartDamageObject>("SmartDamageObject")
      .Base<engine::Component>()
      .Field("damageType", &SmartDamageObject::damageType)
      .Field("damage", &SmartDamageObject::damage)
      .Field("canBeHit", &SmartDamageObject::canBeHit)
      .Field("HurtEffect", &SmartDamageObject::HurtEffect)
      .Field("DestroyEffect", &SmartDamageObject::DestroyEffect)
      .Field("health", &SmartDamageObject::health)
      .Field("hurtSound", &SmartDamageObject::hurtSound)
      .Field("deadSound", &SmartDamageObject::deadSound);
}

}  // namespace game
