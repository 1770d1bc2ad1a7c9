// Trigger volumes the player enters, stays in and leaves, and the objects its moves touch.
#include "engine/core/scene_object.h"
#include "game/core/level_manager.h"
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
  if (auto* t = obj->GetComponent<ITriggerPlayer>()) t->OnTrigger();
}

void Player::OnTriggerStay(engine::Collider& other) {
  engine::SceneObject* obj = other.Owner();
  if (obj->CompareTag("Water")) {
    if (PlayerState != game::PlayerState::Water) WaterIn();
  } else if (playerWithPartner && obj->CompareTag("KillZone")) {
    // A partner character is never killed by a kill zone; it hands back to the main one.
  } else if (obj->CompareTag("SpikeZone") || obj->CompareTag("KillZone")) {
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

// Bricks, springs and bridges react through their own components; none exist in this build,
// so these probes have nothing to call yet.
void Player::CheckBlockBrick() {}
void Player::CheckSpring() {}
void Player::CheckBridge() {}

}  // namespace game
