/*
 * Lets the player take the item by touch: it plays the sound, makes the effect at the item's place
 * and rotation, and switches the item off.
 */
#include "game/items/power_ups/jetpack_item.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

void JetpackItem::Describe() {
  engine::Register<JetpackItem>("JetpackItem")
      .Base<engine::Component>()
      .Field("sound", &JetpackItem::sound)
      .Field("soundVolume", &JetpackItem::soundVolume)
      .Field("Effect", &JetpackItem::Effect);
}

void JetpackItem::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* self = Owner();
  // A second player collider arriving after the switch-off fails the active test, so the sound and
  // effect come once.
  if (!self->ActiveInHierarchy() || !other.Owner()->GetComponent<Player>()) return;
  level::PlaySfx(sound, soundVolume);
  if (engine::SceneObject* fx = Effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
  self->SetActive(false);
}

}  // namespace game
