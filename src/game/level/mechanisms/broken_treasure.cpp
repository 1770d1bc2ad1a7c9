/*
 * Opens a chest on its first hit, whatever the damage. TakeDamage drops one random item, plays the
 * sound, then ends in one of three ways. Destroyable hides the whole object, Rocky in 2D keeps it
 * as a plain block with another sprite, and Rocky in 3D puts the stone template in its place.
 * OnCreate only fills in an animator when none was set.
 */
#include "game/level/mechanisms/broken_treasure.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/level/level_helpers.h"

namespace game {

void BrokenTreasure::Describe() {
  engine::RegisterEnum<Type>("BrokenTreasure.Type", {{"_2D", 0}, {"_3D", 1}});
  engine::RegisterEnum<BlockTyle>("BrokenTreasure.BlockTyle", {{"Destroyable", 0}, {"Rocky", 1}});
  using T = BrokenTreasure;
  engine::Register<T>("BrokenTreasure")
      .Base<engine::Component>()
      .Field("type", &T::type)
      .Field("blockTyle", &T::blockTyle)
      .Field("destroyFX", &T::destroyFX)
      .Field("mainImage", &T::mainImage)
      .Field("spawnPoint", &T::spawnPoint)
      .Field("randomItem", &T::randomItem)
      .Field("sound", &T::sound)
      .Field("anim", &T::anim)
      .Field("imageBlockStatic", &T::imageBlockStatic)
      .Field("StoneBlock3DObj", &T::StoneBlock3DObj);
}

void BrokenTreasure::OnCreate() {
  if (!anim.Get()) anim = GetComponent<engine::Animator>();
}

void BrokenTreasure::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (isWorked) return;
  // Set before anything is spawned, so a second hit cannot drop another item.
  isWorked = true;
  engine::SceneObject* self = Owner();
  if (!randomItem.empty()) {
    const engine::ObjectRef& pick = randomItem[engine::random::Below(int(randomItem.size()))];
    engine::SceneObject* at = spawnPoint.Get() ? spawnPoint.Get() : self;
    engine::Vec3 pos = at->Position();
    // A Rocky chest can stay solid, so its item appears higher: a spawn point at y 2 gives 3.5.
    if (blockTyle == BlockTyle::Rocky) pos.y += 1.5f;
    level::SpawnEffect(pick, pos);
  }
  auto* box = GetComponent<engine::BoxCollider>();
  if (box) box->SetEnabled(false);
  if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
  level::PlaySfx(sound);
  if (blockTyle == BlockTyle::Destroyable) {
    level::SpawnEffect(destroyFX, self->Position());
    self->SetActive(false);
    return;
  }
  if (engine::Animator* a = anim.Get()) a->SetEnabled(false);
  if (type == Type::_2D) {
    engine::SpriteRenderer* image = mainImage.Get();
    if (!image) return;
    if (imageBlockStatic) image->sprite = imageBlockStatic;
    if (box) box->SetEnabled(true);
    // Only this component goes. The object stays with its box on again, but no longer takes hits
    // through this class.
    self->RemoveComponent(this);
  } else if (StoneBlock3DObj.Get()) {
    level::SpawnEffect(StoneBlock3DObj, self->Position());
    engine::Remove(self);
  }
}

}  // namespace game
