/*
 * Adds an amount to one of two counters in GlobalValue when a Player enters, then switches the
 * object off. A counter is reached through two overloads, one that reads and one that writes, so
 * an addition is a read followed by a write.
 */
#include "game/items/item_collection.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/player/player.h"

namespace game {

void ItemCollection::Describe() {
  engine::RegisterEnum<ItemCollection::ItemType>("ItemCollection.ItemType",
                                                 {{"Bomb", 0}, {"Live", 1}});
  engine::Register<ItemCollection>("ItemCollection")
      .Base<engine::Component>()
      .Field("item", &ItemCollection::item)
      .Field("amount", &ItemCollection::amount)
      .Field("Effect", &ItemCollection::Effect)
      .Field("sound", &ItemCollection::sound);
}

void ItemCollection::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* self = Owner();
  if (!self->ActiveInHierarchy()) return;  // a second collider of the player in the same frame
  if (!other.Owner()->GetComponent<Player>()) return;
  SoundManager::PlaySfx(sound, 1.0f);
  // Anything but Live counts as grenades, so a new ItemType value would land there until it gets
  // its own branch. With 3 lives stored and an amount of 2, Live writes 5.
  if (item == ItemType::Live)
    GlobalValue::SavedLives(GlobalValue::SavedLives() + amount);
  else
    GlobalValue::grenade(GlobalValue::grenade() + amount);
  if (engine::SceneObject* fx = Effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
  self->SetActive(false);
}

}  // namespace game
