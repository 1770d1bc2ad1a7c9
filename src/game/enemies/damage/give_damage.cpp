/*
 * Both trigger callbacks lead to Hurt, and damageOnce decides which of the two acts, so one
 * contact event is never counted by both.
 */
#include "game/enemies/damage/give_damage.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/damage_markers.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void GiveDamage::OnTriggerEnter(engine::Collider& other) {
  if (damageOnce) Hurt(other);
}

void GiveDamage::OnTriggerStay(engine::Collider& other) {
  if (!damageOnce) Hurt(other);
}

void GiveDamage::Hurt(engine::Collider& other) {
  engine::SceneObject* victim = other.Owner();
  auto* target = victim->GetComponent<ICanTakeDamage>();
  if (!target) return;
  engine::SceneObject* self = Owner();
  // Being higher is not enough to be spared: the player's controller must also report this very
  // object as the one below it. A player who touches the side while slightly higher is therefore
  // still hurt. Without the CanBeJumpOn marker this test is skipped.
  if (GetComponent<CanBeJumpOn>())
    if (Player* player = game::CurrentPlayer();
        player && self->Position().y < player->Owner()->Position().y)
      if (Controller2D* c = player->controller.Get(); c && c->collisions.hitBelowObj.Get() == self)
        return;
  target->TakeDamage(static_cast<float>(Damage), {5, 5}, self, victim->Position());
}

void GiveDamage::Describe() {
  engine::Register<GiveDamage>("GiveDamage")
      .Base<engine::Component>()
      .Field("Damage", &GiveDamage::Damage)
      .Field("damageOnce", &GiveDamage::damageOnce);
}

}  // namespace game
