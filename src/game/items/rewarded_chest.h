// A reward chest: a hit opens it and drops one of its reward items, picked at random. Where an
// advertising front runs, the reward comes only after a rewarded advertisement was watched to
// the end; the chest stays closed otherwise and may be hit again.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "game/core/interfaces.h"

namespace game {

class RewardedChest : public engine::Component, public ICanTakeDamage {
 public:
  bool canBeBroken = false;  // breaks apart when opened instead of standing open
  engine::ObjectRef destroyFX;
  engine::Ref<engine::SpriteRenderer> mainImage;
  engine::ObjectRef spawnPoint;               // where the reward appears
  std::vector<engine::ObjectRef> randomItem;  // reward templates, one picked at random
  std::shared_ptr<engine::AudioClip> sound;
  bool isWorked = false;
  engine::Ref<engine::Animator> anim;

  static void Describe();
  void OnCreate() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  // Opens the chest and gives its reward (once).
  void Open();
  // A rewarded advertisement is being shown for this chest.
  bool IsWaitingForAd() const { return waitingForAd_; }

 private:
  bool waitingForAd_ = false;
};

}  // namespace game
