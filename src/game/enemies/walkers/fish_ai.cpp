/*
 * Stores the object's position at start, switches the object off on a hit of any strength, and
 * puts it back when the player respawns. Deactivating instead of removing keeps the component and
 * its stored position for that respawn.
 */
#include "game/enemies/walkers/fish_ai.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/enemies/fight_services.h"

namespace game {

void FishAI::OnStart() {
  _oldPosition = Owner()->Position();
}

void FishAI::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  engine::SceneObject* self = Owner();
  if (engine::SceneObject* fx = DestroyEffect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
  fight::PlaySfx(deadSound, deadSoundVolume);
  self->SetActive(false);
}

void FishAI::OnPlayerRespawnInThisCheckPoint(CheckPoint*, Player*) {
  // Position first, then activation, so that it reappears at its start and not where it was hit.
  Owner()->SetPosition(_oldPosition);
  Owner()->SetActive(true);
}

void FishAI::Describe() {
  engine::Register<FishAI>("FishAI")
      .Base<engine::Component>()
      .Field("DestroyEffect", &FishAI::DestroyEffect)
      .Field("deadSound", &FishAI::deadSound)
      .Field("deadSoundVolume", &FishAI::deadSoundVolume);
}

}  // namespace game
