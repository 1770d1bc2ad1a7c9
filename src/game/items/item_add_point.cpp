/*
 * Answers a Player's entry by making the effect, playing the sound and switching the object off,
 * in that order.
 */
#include "game/items/item_add_point.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/player/player.h"

namespace game {

void ItemAddPoint::Describe() {
  engine::Register<ItemAddPoint>("ItemAddPoint")
      .Base<engine::Component>()
      .Field("PointEffect", &ItemAddPoint::PointEffect)
      .Field("soundEffect", &ItemAddPoint::soundEffect)
      .Field("soundEffectVolume", &ItemAddPoint::soundEffectVolume);
}

void ItemAddPoint::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* self = Owner();
  // Once the object is off, a second player collider in the same frame ends here, so effect and
  // sound run once. Other objects passing through do not use the token up.
  if (!self->ActiveInHierarchy() || !other.Owner()->GetComponent<Player>()) return;
  if (engine::SceneObject* fx = PointEffect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
  SoundManager::PlaySfx(soundEffect, soundEffectVolume);
  self->SetActive(false);
}

}  // namespace game
