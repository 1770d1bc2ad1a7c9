/*
 * Heals a Player that enters the trigger, shows the amount and switches the object off. The active
 * state doubles as the "taken" mark: there is no separate flag, so an object switched on again can
 * be taken again.
 */
#include "game/items/give_health.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void GiveHealth::Describe() {
  engine::Register<GiveHealth>("GiveHealth")
      .Base<engine::Component>()
      .Field("healthToGive", &GiveHealth::healthToGive)
      .Field("Effect", &GiveHealth::Effect)
      .Field("soundEffect", &GiveHealth::soundEffect)
      .Field("soundEffectVolume", &GiveHealth::soundEffectVolume);
}

void GiveHealth::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* self = Owner();
  // Two colliders of the player entering in one frame: the first switches the pick-up off.
  if (!self->ActiveInHierarchy()) return;
  // The component is looked for on the collider's own object; anything without a Player leaves the
  // pick-up in place.
  Player* player = other.Owner()->GetComponent<Player>();
  if (!player) return;
  player->GiveHealth(healthToGive, self);
  // A healthToGive of 25 shows "+25". Without a GameManager the text is left out, but the healing
  // above stands.
  if (GameManager* gm = GameManager::Instance.Get())
    gm->ShowFloatingText("+" + std::to_string(healthToGive), self->Position().xy(),
                         engine::Color{1, 0, 0, 1});
  if (engine::SceneObject* fx = Effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
  self->SetActive(false);
}

}  // namespace game
