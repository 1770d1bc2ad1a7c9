/*
 * Swings the object about its z axis by interpolating between two angles and swapping them at each
 * end. Work sets the direction and starts the swing, called from OnStart for AutoRotate or from
 * TakeDamage on a hit. OnUpdate then advances it each frame. The rope line is refreshed there too,
 * whether or not the bar is swinging.
 */
#include "game/level/mechanisms/smart_rotation_object.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/level/level_helpers.h"
#include "game/level/platforms/path_step.h"

namespace game {

void SmartRotationObject::Describe() {
  engine::RegisterEnum<StartRotate>("StartRotate", {{"AutoRotate", 0}, {"HitToRotate", 1}});
  engine::RegisterEnum<StartDirection>("StartDirection", {{"Left", 0}, {"Right", 1}});
  using T = SmartRotationObject;
  engine::Register<T>("SmartRotationObject")
      .Base<engine::Component>()
      .Field("soundHit", &T::soundHit)
      .Field("startAction", &T::startAction)
      .Field("startDirection", &T::startDirection)
      .Field("disableColliderWhenWork", &T::disableColliderWhenWork)
      .Field("angle", &T::angle)
      .Field("speed", &T::speed)
      .Field("smooth", &T::smooth)
      .Field("easeAmount", &T::easeAmount)
      .Field("drawLine", &T::drawLine)
      .Field("objectLocalWaypoints", &T::objectLocalWaypoints)
      .Field("lineWidth", &T::lineWidth)
      .Field("offsetLineZ", &T::offsetLineZ);
}

void SmartRotationObject::OnStart() {
  auto* line = GetComponent<engine::LineRenderer>();
  if (!line) line = Owner()->AddComponent<engine::LineRenderer>();
  line->useWorldSpace = true;
  line->SetPositionCount(static_cast<int>(objectLocalWaypoints.size()));
  line->SetWidth(lineWidth);
  line->tiled = true;
  lineRen = line;
  if (startAction == StartRotate::AutoRotate) Work(startDirection);
}

void SmartRotationObject::Work(StartDirection dir) {
  // Angles are kept in 0 to 2 * angle, and OnUpdate subtracts angle. With angle 45, Left runs from
  // 90 to 0, which shows as +45 to -45.
  from = dir == StartDirection::Left ? 2 * angle : 0;
  to = dir == StartDirection::Left ? 0 : 2 * angle;
  // Starting halfway puts the bar near its middle position, so it doesn't jump to one end on the
  // first frame.
  percentBetweenWaypoints = 0.5f;
  isWorking = true;
  // Nothing in this class enables the colliders again, so this lasts beyond the first swing.
  if (disableColliderWhenWork)
    for (engine::Collider* c : Owner()->GetComponents<engine::Collider>()) c->SetEnabled(false);
}

void SmartRotationObject::OnUpdate() {
  engine::LineRenderer* line = lineRen.Get();
  if (drawLine && line && objectLocalWaypoints.size() >= 2) {
    // Repeated each frame because the way point objects may move. An entry whose object is gone
    // keeps the last position set for it.
    line->SetPositionCount(static_cast<int>(objectLocalWaypoints.size()));
    for (size_t i = 0; i < objectLocalWaypoints.size(); ++i)
      if (engine::SceneObject* o = objectLocalWaypoints[i].Get())
        line->SetPosition(static_cast<int>(i), o->Position() + engine::Vec3{0, 0, offsetLineZ});
  }
  if (!isWorking) return;
  const float span = std::fabs(from - to);
  // Dividing by the span makes speed degrees per second: a span of 90 at speed 45 takes two
  // seconds per sweep. An angle of 0 gives no span, so the sweep is completed at once instead of
  // dividing by zero.
  percentBetweenWaypoints += span > 0 ? engine::time::Delta() * speed / span : 1.0f;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints, 0.0f, 1.0f);
  const float eased = Ease(percentBetweenWaypoints, easeAmount);
  Owner()->SetEulerAngles({0, 0, from + (to - from) * eased - angle});
  if (percentBetweenWaypoints >= 1) {
    percentBetweenWaypoints = 0;
    // The new sweep starts at the angle where the old one ended, so the turn back has no jump.
    std::swap(from, to);
  }
}

void SmartRotationObject::TakeDamage(float, engine::Vec2, engine::SceneObject* instigator,
                                     engine::Vec3) {
  level::PlaySfx(soundHit);
  if (isWorking) return;
  const float attackerX = instigator ? instigator->Position().x : Owner()->Position().x;
  // The bar first turns according to the side of the hit: bar at x 5 and attacker at 2 gives
  // Right. Without an instigator both x values are equal, which gives Left.
  Work(Owner()->Position().x > attackerX ? StartDirection::Right : StartDirection::Left);
}

}  // namespace game
