// Trigger volumes the player enters, stays in and leaves, and the objects its moves touch.
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/level_manager.h"
#include "game/level/mechanisms/block.h"
#include "game/level/mechanisms/bridge.h"
#include "game/level/mechanisms/spring.h"
#include "game/level/mechanisms/trigger_event.h"
#include "game/player/can_be_hit_by_player_head.h"
#include "game/player/player.h"

namespace game {

void Player::WaterIn() {
  SpawnEffect(waterFX);
  PlaySfx(waterIN, 1);
  PlayerState = game::PlayerState::Water;
  SetupParameter();
}

void Player::OnTriggerEnter(engine::Collider& other) {
  if (!isPlaying || isInTheCannon) return;
  engine::SceneObject* obj = other.Owner();
  if (obj->CompareTag("Water") && PlayerState != game::PlayerState::Water) WaterIn();
  if (auto* e = obj->GetComponent<TriggerEvent>()) e->OnContactPlayer();
  if (auto* t = obj->GetComponent<ITriggerPlayer>()) t->OnTrigger();
}

void Player::OnTriggerStay(engine::Collider& other) {
  engine::SceneObject* obj = other.Owner();
  if (obj->CompareTag("Water")) {
    if (PlayerState != game::PlayerState::Water) WaterIn();
  } else if (playerWithPartner && obj->CompareTag("KillZone") && ICharacterHolder::Instance) {
    // A partner character is never killed by a kill zone; it hands back to the main one.
    ICharacterHolder::Instance->SwichBackToOriginalPlayer();
  } else if (obj->CompareTag("SpikeZone") || obj->CompareTag("KillZone")) {
    // God mode walks over spikes; a pit still ends the life, or the player would fall forever.
    if (GodMode && obj->CompareTag("SpikeZone")) return;
    if (LevelManager* lm = LevelManager::Instance.Get()) lm->KillPlayer();
  }
}

void Player::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject* obj = other.Owner();
  if (obj->CompareTag("Water")) {
    if (isPlaying) {
      SpawnEffect(waterFX);
      PlaySfx(waterOUT, 1);
    }
    PlayerState = game::PlayerState::Ground;
    SetupParameter();
  }
}

void Player::CheckBox() {
  CheckBlockBrick();
  engine::SceneObject* bumped = controller->collisions.ClosestHit.Object();
  if (!bumped || !bumped->GetComponent<CanBeHitByPlayerHead>()) return;
  if (auto* target = bumped->GetComponent<ICanTakeDamage>())
    target->TakeDamage(2147483648.0f, engine::Vec2{0, 0}, Owner(), Owner()->Position());
}

// Three rays up from the head (centre, left and right end) find bricks even on an off-centre
// bump; each brick found takes one hit.
void Player::CheckBlockBrick() {
  engine::BoxCollider* box = controller->boxcollider.Get();
  if (!box) return;
  const engine::Bounds2 b = box->GetBounds();
  const engine::LayerMask brick = engine::LayerMask::GetMask({"Brick"});
  const engine::Vec2 origins[] = {{b.Center().x, b.max.y}, {b.min.x, b.max.y}, {b.max.x, b.max.y}};
  for (engine::Vec2 o : origins) {
    engine::RaycastHit2D hit = engine::physics::Raycast(o, {0, 1}, 0.5f, brick);
    if (!hit) continue;
    if (auto* block = hit.collider->Owner()->GetComponent<Block>()) block->BoxHit(nullptr);
  }
}

// Standing on a spring throws the player up with the speed that pushHeight asks for.
void Player::CheckSpring() {
  engine::SceneObject* below = controller->collisions.hitBelowObj.Get();
  Spring* spring = below ? below->GetComponent<Spring>() : nullptr;
  if (!spring) return;
  velocity.y = 2 * spring->pushHeight / timeToJumpApex;
  spring->Push();
}

void Player::CheckBridge() {
  engine::SceneObject* below = controller->collisions.hitBelowObj.Get();
  if (Bridge* bridge = below ? below->GetComponent<Bridge>() : nullptr) bridge->Work();
}

}  // namespace game
