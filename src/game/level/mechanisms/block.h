// A brick knocked from below by the player's head (or by damage): it throws up what stands on
// it, drops its item, and after its last hit breaks, or turns into a solid used block.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "game/core/interfaces.h"

namespace game {

class Block : public engine::Component, public ICanTakeDamage {
 public:
  static void Describe();

  enum class BlockTyle { Destroyable = 0, Rocky = 1, Hidden = 2 };

  BlockTyle blockTyle = BlockTyle::Destroyable;
  engine::LayerMask enemiesLayer;
  int maxHit = 1;
  float pushEnemyUp = 7;
  float sizeDetectEnemies = 0.25f;  // radius
  int pointToAdd = 100;             // not used
  float offsetCheckEnemyY = 0.1f;
  engine::ObjectRef DestroyEffect;  // template
  std::shared_ptr<engine::Sprite> imageBlockStatic;
  std::shared_ptr<engine::AudioClip> soundDestroy;
  float soundDestroyVolume = 0.5f;  // not used
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::Sprite> oldSprite;
  int currentHitLeft = 1;
  bool allowSpawnRewardedItem = true;
  bool isShowed = false;
  bool isWaitNextHit = false;

  void OnStart() override;
  // One bump from below; ignored while a hit is being processed or when no hits are left.
  void BoxHit(engine::SceneObject* instigator);
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

 private:
  engine::Routine BoxHitCo();
  // Knocks every damageable object (but bricks) found in the circle on `mask`; false when the
  // circle found nothing at all.
  bool KnockAbove(engine::LayerMask mask);
};

}  // namespace game
