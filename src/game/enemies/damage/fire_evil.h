// A wall of fire that runs to its end point and back, burning the player it touches (a shield
// only pushes the player away).
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/game_state.h"
#include "game/core/interfaces.h"

namespace game {

class FireEvil : public engine::Component, public ICanTakeDamage, public IListener {
 public:
  float speed = 5;  // units/s; negative while running back
  float _direction = 0;
  engine::Vec3 originalPos;
  bool canBeKill = true;
  engine::ObjectRef endPoint;
  engine::Vec3 endPos;
  std::shared_ptr<engine::AudioClip> sound;
  engine::Ref<engine::AudioSource> EngineAudio;
  bool isMovingBack = false;
  bool isStop = false;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnRemove() override;

  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void IOnRespawn() override;
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  static void Describe();
};

}  // namespace game
