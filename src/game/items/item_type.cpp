/*
 * Gives the player a dropped or placed item once, then removes it. Init has to run before the
 * routine begun by OnStart, because SpawnCo reads gravity and forceSpawn to choose between a
 * waiting and a thrown item. SpawnCo then opens allowCollect. Touches and the delayed call from
 * Init both end in Collect.
 */
#include "game/items/item_type.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/items/power_ups/magnet.h"
#include "game/level/level_helpers.h"
#include "game/player/player.h"

namespace game {

void ItemType::Describe() {
  engine::RegisterEnum<ItemType::Type>("ItemType.Type",
                                       {{"coin", 0}, {"bullet", 1}, {"magnet", 2}, {"health", 3}});
  engine::Register<ItemType>("ItemType")
      .Base<engine::Component>()
      .Field("itemType", &ItemType::itemType)
      .Field("amount", &ItemType::amount)
      .Field("points", &ItemType::points)
      .Field("soundVol", &ItemType::soundVol)
      .Field("sound", &ItemType::sound)
      .Field("gravity", &ItemType::gravity)
      .Field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned)
      .Field("forceSpawn", &ItemType::forceSpawn)
      .Field("effect", &ItemType::effect)
      .Field("magnetTime", &ItemType::magnetTime)
      .Field("isCollected", &ItemType::isCollected)
      .Field("allowCollect", &ItemType::allowCollect)
      .Method("OnTrigger", &ItemType::OnTrigger)
      .Method("Collect", &ItemType::Collect);
}

void ItemType::OnStart() {
  StartRoutine(SpawnCo());
}

engine::Routine ItemType::SpawnCo() {
  engine::SceneObject* self = Owner();
  auto* col = self->GetComponent<engine::Collider>();
  // A placed item is a trigger that may be taken at once; it gets no body and no time limit here.
  if (!gravity) {
    if (col) col->isTrigger = true;
    allowCollect = true;
    co_return;
  }
  auto* body = self->GetComponent<engine::Rigidbody>();
  if (!body) body = self->AddComponent<engine::Rigidbody>();
  body->SetFreezeRotation(true);
  body->continuous = true;
  body->SetVelocity({engine::random::Range(-forceSpawn.x, forceSpawn.x), forceSpawn.y});
  if (col) col->isTrigger = false;  // solid, so the item bounces on the ground
  // The rise is checked only after 0.1 s, so with the default timeLiveAfterSpawned of 6 an untaken
  // item lasts at least 6.1 s.
  co_await engine::WaitForSeconds(0.1f);
  while (body->Velocity().y > 0) co_await engine::NextFrame();
  allowCollect = true;
  co_await engine::WaitForSeconds(timeLiveAfterSpawned);
  engine::Engine::Get().Remove(self);
}

void ItemType::Init(bool useGravity, engine::Vec2 pushForce) {
  gravity = useGravity;
  // The lengths are squared: 1e-10 means a push of 0.00001, below which forceSpawn stays as it
  // was.
  if (pushForce.x * pushForce.x + pushForce.y * pushForce.y >= 1e-10f) forceSpawn = pushForce;
  // This is a single try: if the item is still rising then, Collect returns and a touch is needed.
  if (itemType == Type::coin || itemType == Type::bullet) Invoke("Collect", 0.5f);
}

void ItemType::Collect() {
  if (!allowCollect || isCollected) return;
  // Set before giving, so a touch and the delayed call cannot both pay out.
  isCollected = true;
  engine::SceneObject* self = Owner();
  // A missing manager, magnet or player skips only the gift; the sound, effect and removal still
  // follow.
  GameManager* gm = GameManager::Instance.Get();
  switch (itemType) {
    case Type::coin:
      if (gm) gm->AddCoin(amount, self);
      break;
    case Type::bullet:
      if (gm) gm->AddNormalBullet(amount, self);
      break;
    case Type::magnet:
      if (Magnet* m = Magnet::Instance.Get()) m->ActiveMagnet(magnetTime);
      break;
    case Type::health:
      if (Player* p = level::CurrentPlayer()) p->GiveHealth(amount, self);
      break;
  }
  SoundManager::PlaySfx(sound, soundVol);
  if (effect) level::SpawnEffect(effect, self->Position());
  engine::Engine::Get().Remove(self);
}

}  // namespace game
