/*
 * Takes a hit through an optional advertisement to a single opening. TakeDamage opens the chest
 * directly when no advertising front exists, otherwise from the advertisement's callback; Open
 * then spawns the reward and leaves the chest open or switches it off.
 */
#include "game/items/rewarded_chest.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/level/level_helpers.h"

namespace game {

void RewardedChest::Describe() {
  engine::Register<RewardedChest>("RewardedChest")
      .Base<engine::Component>()
      .Field("canBeBroken", &RewardedChest::canBeBroken)
      .Field("destroyFX", &RewardedChest::destroyFX)
      .Field("mainImage", &RewardedChest::mainImage)
      .Field("spawnPoint", &RewardedChest::spawnPoint)
      .Field("randomItem", &RewardedChest::randomItem)
      .Field("sound", &RewardedChest::sound)
      .Field("isWorked", &RewardedChest::isWorked)
      .Field("anim", &RewardedChest::anim)
      .Method("Open", &RewardedChest::Open);
}

void RewardedChest::OnCreate() {
  if (!anim) anim = GetComponent<engine::Animator>();
  // A chest that stays standing keeps its animator off until Open enables it.
  if (engine::Animator* a = anim.Get(); a && !canBeBroken) a->SetEnabled(false);
}

void RewardedChest::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (isWorked || waitingForAd_) return;
  IAdvertising* ads = IAdvertising::Instance.Get();
  if (!ads) {
    Open();
    return;
  }
  // With an advertising front but no advertisement ready, the hit is dropped and the chest can be
  // hit again later.
  if (!ads->isRewardedAdReady()) return;
  waitingForAd_ = true;
  // The callback may come after the chest is destroyed, so it holds a handle to check instead of a
  // bare pointer.
  engine::Ref<RewardedChest> self = this;
  ads->ShowRewardedAd([self](bool watched) {
    RewardedChest* chest = self.Get();
    if (!chest) return;  // the chest went while the advertisement ran
    chest->waitingForAd_ = false;
    if (watched) chest->Open();
  });
}

void RewardedChest::Open() {
  if (isWorked) return;
  isWorked = true;
  engine::SceneObject* self = Owner();
  engine::SceneObject* at = spawnPoint.Get();
  if (!at) at = self;
  if (!randomItem.empty()) {
    const int i = engine::random::Below(static_cast<int>(randomItem.size()));
    // A breaking chest gives the item no parent, because the chest is switched off below and would
    // hide a child with it. An empty list or slot gives no item, but the chest still opens.
    if (const engine::SceneObject* item = randomItem[static_cast<size_t>(i)].Get())
      engine::Engine::Get().Instantiate(*item, at->Position(), engine::Quat::Identity(),
                                        canBeBroken ? nullptr : at);
  }
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (engine::Animator* a = anim.Get()) a->SetEnabled(true);
  level::PlaySfx(sound);
  if (!canBeBroken) return;
  if (destroyFX) level::SpawnEffect(destroyFX, self->Position());
  if (engine::SpriteRenderer* img = mainImage.Get()) img->SetEnabled(false);
  self->SetActive(false);
}

}  // namespace game
