// A rocket that flies ahead and, with its radar, homes in on the first target it finds;
// explodes on what it hits, on its target, or when hit.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"

namespace game {

class Rocket : public engine::Component, public ICanTakeDamage {
 public:
  static void Describe();

  enum class RocketType { Track = 0, Normal = 1 };

  RocketType typeBullet = RocketType::Track;
  engine::LayerMask targetLayer;
  float speed = 1;  // units per second
  bool isUseRadar = true;
  float radarRadius = 3;
  float spreadAngle = 0;          // degrees
  engine::ObjectRef ExplosionFX;  // template
  float damageToGive = 100;
  float timeDestroy = 10;  // seconds
  bool isDetect = false;
  engine::ObjectRef target;
  engine::Vec2 direction{1, 0};
  engine::ObjectRef Owner_;  // content name "Owner": the one who fired it
  int originalLayer = 0;

  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void Init(engine::Vec2 direction, engine::SceneObject* owner);
  void SetAngle(float angle) { spreadAngle = angle; }
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;

 private:
  void Explode(engine::Vec3 at);
};

}  // namespace game
