// A bar that rocks between -angle and +angle, on its own or from its first hit, with an
// optional rope line through its way point objects.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/line_renderer.h"
#include "game/core/interfaces.h"

namespace game {

class SmartRotationObject : public engine::Component, public ICanTakeDamage {
 public:
  static void Describe();

  enum class StartRotate { AutoRotate = 0, HitToRotate = 1 };
  enum class StartDirection { Left = 0, Right = 1 };

  std::shared_ptr<engine::AudioClip> soundHit;
  StartRotate startAction = StartRotate::AutoRotate;
  StartDirection startDirection = StartDirection::Left;
  bool disableColliderWhenWork = false;
  float angle = 45;  // degrees
  float speed = 1;
  float smooth = 0.1f;  // not used
  float easeAmount = 0;
  float from = 0, to = 0;  // degrees
  bool drawLine = false;
  std::vector<engine::ObjectRef> objectLocalWaypoints;
  float lineWidth = 0.2f;
  float offsetLineZ = -1;
  engine::Ref<engine::LineRenderer> lineRen;
  float percentBetweenWaypoints = 0;
  bool isWorking = false;

  void OnStart() override;
  void OnUpdate() override;
  void Work(StartDirection dir);
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
};

}  // namespace game
