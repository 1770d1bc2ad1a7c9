/*
 * Flies a bullet in one of four fixed directions until it touches the player, is shot, leaves the
 * view or runs out of time. OnEnable turns the object and starts the lifetime, and OnFixedUpdate
 * moves it along its own axis. Touch and damage both end in Dead, which has sound and effect;
 * leaving the view removes it silently, and the timeout only deactivates it.
 */
#include "game/enemies/damage/projectiles/enemy_bullet.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

// The right axis is set opposite to the flight, because OnFixedUpdate moves by -speed along it.
// For UpToDown right is (0, 1), so a speed of 0.1 moves the bullet 0.1 down per step.
void EnemyBullet::OnEnable() {
  engine::Vec3 right{1, 0, 0};
  switch (directionAttack) {
    case DirectionAttack::RightToLeft:
      right = {1, 0, 0};
      break;
    case DirectionAttack::LeftToRight:
      right = {-1, 0, 0};
      break;
    case DirectionAttack::UpToDown:
      right = {0, 1, 0};
      break;
    case DirectionAttack::DownToUp:
      right = {0, -1, 0};
      break;
  }
  Owner()->SetRight(right);
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
  Invoke("Disable", static_cast<float>(timeLive));
}

// Drops the pending "Disable", so a bullet enabled again gets its full timeLive.
void EnemyBullet::OnDisable() {
  CancelInvoke();
}

void EnemyBullet::OnRemove() {
  fight::DropRemovedListeners();
}

void EnemyBullet::OnStart() {
  _soundEngine = GetComponent<engine::AudioSource>();
  engine::AudioSource* src = _soundEngine.Get();
  if (!src) return;
  src->clip = soundEngine;
  src->loop = true;
  // Sound being off mutes the engine loop rather than stopping it; the setting is read only here,
  // at the start.
  src->volume = GlobalValue::isSound ? 0.85f : 0.0f;
  if (soundEngine) src->Play();
}

void EnemyBullet::OnFixedUpdate() {
  if (isStop) return;
  Owner()->Translate({-speed, 0, 0}, engine::Space::Self);
}

void EnemyBullet::OnTriggerEnter(engine::Collider& other) {
  Player* player = game::CurrentPlayer();
  if (!player || other.Owner() != player->Owner()) return;
  player->TakeDamage(static_cast<float>(damage), {1, 1}, Owner(), Owner()->Position());
  Dead();
}

void EnemyBullet::OnBecameInvisible() {
  engine::Remove(Owner());
}

void EnemyBullet::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  Dead();
}

void EnemyBullet::Dead() {
  // A bullet already removed stops here, so a touch and a shot together do not play the sound and
  // effect twice.
  if (IsRemoved()) return;
  fight::PlaySfx(soundDead);
  if (engine::SceneObject* fx = deadFx.Get()) fight::TakeCopy(fx, Owner()->Position().xy());
  engine::Remove(Owner());
}

void EnemyBullet::Disable() {
  Owner()->SetActive(false);
}

void EnemyBullet::IOnStopMovingOn() {
  isStop = true;
  // A frozen bullet must not time out, so its countdown is dropped.
  CancelInvoke();
}

void EnemyBullet::IOnStopMovingOff() {
  isStop = false;
  // The countdown starts over instead of resuming: frozen after 3 of 5 seconds, the bullet still
  // gets 5 more.
  Invoke("Disable", static_cast<float>(timeLive));
}

void EnemyBullet::Describe() {
  engine::RegisterEnum<DirectionAttack>(
      "DirectionAttack",
      {{"RightToLeft", 0}, {"LeftToRight", 1}, {"UpToDown", 2}, {"DownToUp", 3}});
  engine::Register<EnemyBullet>("EnemyBullet")
      .Base<engine::Component>()
      .Field("directionAttack", &EnemyBullet::directionAttack)
      .Field("speed", &EnemyBullet::speed)
      .Field("soundDead", &EnemyBullet::soundDead)
      .Field("deadFx", &EnemyBullet::deadFx)
      .Field("damage", &EnemyBullet::damage)
      .Field("timeLive", &EnemyBullet::timeLive)
      .Field("soundEngine", &EnemyBullet::soundEngine)
      .Method("Dead", &EnemyBullet::Dead)
      .Method("Disable", &EnemyBullet::Disable);
}

}  // namespace game
