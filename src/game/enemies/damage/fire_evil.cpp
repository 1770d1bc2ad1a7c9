/*
 * Runs the object along its own x axis until it is near the end point, then flips the sign of
 * speed and runs it back until it is near the start, where it switches itself off. OnCreate stores
 * both places and OnUpdate compares against those copies. The respawn callback puts the object
 * back at the start, inactive.
 */
#include "game/enemies/damage/fire_evil.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void FireEvil::OnCreate() {
  originalPos = Owner()->Position();
  // Copied once, so an end point that moves later does not shift the turning place.
  if (engine::SceneObject* e = endPoint.Get()) endPos = e->Position();
}

void FireEvil::OnStart() {
  _direction = Owner()->LocalScale().x > 0 ? -1.0f : 1.0f;
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
  engine::AudioSource* src = Owner()->AddComponent<engine::AudioSource>();
  src->clip = sound;
  src->loop = true;
  if (sound) src->Play();
  EngineAudio = src;
}

void FireEvil::OnRemove() {
  fight::DropRemovedListeners();
}

void FireEvil::OnUpdate() {
  // This halts the run alone; OnTriggerStay does not test isStop, so contact still counts.
  if (isStop) return;
  engine::SceneObject* self = Owner();
  self->Translate({speed * engine::time::Delta() * _direction, 0, 0}, engine::Space::Self);
  const float x = self->Position().x;
  engine::AudioSource* src = EngineAudio.Get();
  if (!isMovingBack) {
    // The window is one unit wide in total. At speed 5 a step passes over it only if a frame lasts
    // longer than 0.2 s. With no end point there is no turn.
    if (endPoint && std::fabs(x - endPos.x) < 0.5f) {
      speed = -speed;
      if (src) src->Stop();
      isMovingBack = true;
    }
    if (src) src->volume = GlobalValue::isSound ? 0.85f : 0.0f;
  } else if (std::fabs(x - originalPos.x) < 0.5f) {
    self->SetActive(false);
  }
}

void FireEvil::OnTriggerStay(engine::Collider& other) {
  Player* player = game::CurrentPlayer();
  if (!player || other.Owner() != player->Owner()) return;
  engine::SceneObject* p = player->Owner();
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->isUsingShield) {
    // The side the player stands on decides the push, not the run direction. speed changes sign at
    // the turn, hence fabs, which makes the player move as fast as the wall.
    const float away = p->Position().x >= Owner()->Position().x ? 1.0f : -1.0f;
    p->Translate({away * std::fabs(speed) * engine::time::Delta(), 0, 0}, engine::Space::World);
    return;
  }
  player->TakeDamage(100000, {0, 0}, Owner(), p->Position());
}

void FireEvil::TakeDamage(float, engine::Vec2, engine::SceneObject*, engine::Vec3) {
  if (canBeKill) Owner()->SetActive(false);
}

void FireEvil::IOnRespawn() {
  engine::log::Info("RRR");
  engine::SceneObject* self = Owner();
  self->SetPosition(originalPos);
  self->SetActive(false);
  isMovingBack = false;
  speed = -std::fabs(speed);
  if (engine::AudioSource* src = EngineAudio.Get(); src && sound) src->Play();
}

void FireEvil::Describe() {
  engine::Register<FireEvil>("FireEvil")
      .Base<engine::Component>()
      .Field("speed", &FireEvil::speed)
      .Field("canBeKill", &FireEvil::canBeKill)
      .Field("endPoint", &FireEvil::endPoint)
      .Field("sound", &FireEvil::sound);
}

}  // namespace game
