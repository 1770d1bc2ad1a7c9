/*
 * Handles hits on a block: BoxHit and TakeDamage both lead to BoxHitCo, which strikes whatever
 * stands above, may drop an item and takes one from currentHitLeft. The last hit removes a
 * Destroyable block, while Rocky and Hidden ones stay as spent blocks. isWaitNextHit stays set
 * until the next frame, so several contacts in one frame count as a single hit.
 */
#include "game/level/mechanisms/block.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/level/level_helpers.h"

namespace game {

void Block::Describe() {
  engine::RegisterEnum<BlockTyle>("BlockTyle", {{"Destroyable", 0}, {"Rocky", 1}, {"Hidden", 2}});
  engine::Register<Block>("Block")
      .Base<engine::Component>()
      .Field("blockTyle", &Block::blockTyle)
      .Field("enemiesLayer", &Block::enemiesLayer)
      .Field("maxHit", &Block::maxHit)
      .Field("pushEnemyUp", &Block::pushEnemyUp)
      .Field("sizeDetectEnemies", &Block::sizeDetectEnemies)
      .Field("pointToAdd", &Block::pointToAdd)
      .Field("offsetCheckEnemyY", &Block::offsetCheckEnemyY)
      .Field("DestroyEffect", &Block::DestroyEffect)
      .Field("imageBlockStatic", &Block::imageBlockStatic)
      .Field("soundDestroy", &Block::soundDestroy)
      .Field("soundDestroyVolume", &Block::soundDestroyVolume)
      .Field("allowSpawnRewardedItem", &Block::allowSpawnRewardedItem)
      .Method("BoxHit", &Block::BoxHit);
}

void Block::OnStart() {
  anim = GetComponent<engine::Animator>();
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
    oldSprite = sr->sprite;
    // Only the sprite is switched off; the block can still be hit, and its last hit shows it
    // again.
    if (blockTyle == BlockTyle::Hidden) sr->SetEnabled(false);
  }
  // At least one hit is needed, even with maxHit 0, because BoxHit refuses a count below 1.
  currentHitLeft = std::max(1, maxHit);
}

void Block::BoxHit(engine::SceneObject*) {
  if (isWaitNextHit || currentHitLeft < 1) return;
  StartRoutine(BoxHitCo());
}

// The amount does not matter: each accepted call costs one hit.
void Block::TakeDamage(float, engine::Vec2, engine::SceneObject* instigator, engine::Vec3) {
  BoxHit(instigator);
}

bool Block::KnockAbove(engine::LayerMask mask) {
  const engine::Vec3 pos = Owner()->Position();
  std::vector<engine::Collider*> hits = engine::physics::OverlapCircleAll(
      {pos.x, pos.y + offsetCheckEnemyY}, sizeDetectEnemies, mask);
  for (engine::Collider* c : hits) {
    engine::SceneObject* o = c->Owner();
    // Leaves out this block and its neighbours, which take damage too and would otherwise be hit
    // in turn.
    if (!o || o->GetComponent<Block>()) continue;
    if (auto* target = o->GetComponent<ICanTakeDamage>())
      target->TakeDamage(10000, {0, pushEnemyUp}, Owner(), {0, 0, 0});
  }
  return !hits.empty();
}

engine::Routine Block::BoxHitCo() {
  isWaitNextHit = true;
  // Spawned items are knocked only when the enemy search finds nothing.
  if (!KnockAbove(enemiesLayer)) KnockAbove(engine::LayerMask::GetMask({"SpawnItems"}));
  level::SetTrigger(anim.Get(), "hit");
  // Runs on every accepted hit, not just the last one.
  if (allowSpawnRewardedItem)
    if (auto* dropper = Owner()->GetComponent<ISpawnItem>()) dropper->SpawnItem();
  currentHitLeft -= 1;
  // With maxHit 3 the first two hits leave 2 and 1 and unlock the block a frame later; the third
  // leaves 0 and goes on to the ending below.
  if (currentHitLeft > 0) {
    co_await engine::NextFrame();
    isWaitNextHit = false;
    co_return;
  }
  if (blockTyle == BlockTyle::Rocky || blockTyle == BlockTyle::Hidden) {
    if (engine::SpriteRenderer* sr = spriteRenderer.Get()) {
      sr->SetEnabled(true);
      // Without a static image the block keeps its current sprite.
      if (imageBlockStatic) sr->sprite = imageBlockStatic;
    }
    isShowed = true;
  } else {
    level::SpawnEffect(DestroyEffect, Owner()->Position());
    isWaitNextHit = false;
    level::PlaySfx(soundDestroy);
    engine::Remove(Owner());
  }
  co_await engine::NextFrame();
  isWaitNextHit = false;
}

}  // namespace game
