/*
 * Adds a direct flight at the player to the EnemyAI walker, with isChasing as the switch. OnUpdate
 * sets it when the player comes near, OnLateUpdate then places the object itself instead of moving
 * through the controller, and Dead and OnRespawn clear it.
 */
#include "game/enemies/walkers/bird_ai.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/player_queries.h"
#include "game/player/player.h"

namespace game {

using engine::Vec2;
using engine::Vec3;

void BirdAI::OnUpdate() {
  EnemyAI::OnUpdate();
  if (isChasing || !chasePlayer || !isPlaying || isDead || !GamePlaying()) return;
  Player* player = CurrentPlayer();
  if (!player) return;
  const Vec2 d = player->Owner()->Position().xy() - Owner()->Position().xy();
  if (d.x * d.x + d.y * d.y <= detectDistance * detectDistance) isChasing = true;
}

void BirdAI::OnLateUpdate() {
  // A hit clears isPlaying, so the push back runs through the base movement and the chase resumes
  // afterwards.
  if (!(isChasing && isPlaying)) {
    EnemyAI::OnLateUpdate();
    return;
  }
  if (!GamePlaying()) return;
  Player* player = CurrentPlayer();
  if (!player) return;
  engine::SceneObject* self = Owner();
  const Vec3 me = self->Position();
  const Vec3 p = player->Owner()->Position();
  const Vec2 toPlayer{p.x - me.x, p.y - me.y};
  if (std::sqrt(toPlayer.x * toPlayer.x + toPlayer.y * toPlayer.y) <= finishDistance) return;
  const Vec2 target{p.x, p.y + offsetPlayerY};
  const Vec2 d{target.x - me.x, target.y - me.y};
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  const float step = chaseSpeed * engine::time::Delta();
  // Lands exactly on the target when a step would overshoot, which prevents jitter and a division
  // by zero. At speed 3 a frame of 0.02 s steps 0.06 units.
  if (len <= step || len == 0)
    self->SetPosition({target.x, target.y, me.z});
  else
    self->SetPosition({me.x + d.x / len * step, me.y + d.y / len * step, me.z});
  // A positive x scale faces left, hence 1 when the player is to the left; fabs keeps the size.
  _directionFace = me.x > p.x ? 1.0f : -1.0f;
  Vec3 s = self->LocalScale();
  s.x = _directionFace * std::fabs(s.x);
  self->SetLocalScale(s);
}

void BirdAI::HitEvent() {
  EnemyAI::HitEvent();
  if (engine::Animator* a = animator.Get())
    if (hitEventName != "n/a") a->SetTrigger(hitEventName);
}

void BirdAI::Dead() {
  if (engine::Animator* a = animator.Get())
    if (deadEventName != "n/a") a->SetTrigger(deadEventName);
  EnemyAI::Dead();
  // These follow the base call and replace the push velocity: the bird hops up at 7 units/s, peaks
  // after 7 / 35 = 0.2 s and falls.
  isChasing = false;
  gravity = 35;
  velocity = {0, 7, 0};
  if (Controller2D* c = controller.Get()) c->HandlePhysic = false;
}

void BirdAI::OnRespawn() {
  // Undoes what Dead set, so the bird no longer drops.
  gravity = 0;
  isChasing = false;
  if (Controller2D* c = controller.Get()) c->HandlePhysic = true;
}

void BirdAI::Describe() {
  engine::Register<BirdAI>("BirdAI")
      .Base<EnemyAI>()
      .Field("chasePlayer", &BirdAI::chasePlayer)
      .Field("chaseSpeed", &BirdAI::chaseSpeed)
      .Field("offsetPlayerY", &BirdAI::offsetPlayerY)
      .Field("finishDistance", &BirdAI::finishDistance)
      .Field("animator", &BirdAI::animator)
      .Field("hitEventName", &BirdAI::hitEventName)
      .Field("deadEventName", &BirdAI::deadEventName)
      .Method("StartChasing", &BirdAI::StartChasing);
}

}  // namespace game
