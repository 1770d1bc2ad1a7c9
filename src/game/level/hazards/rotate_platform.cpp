/*
 * Rotates its own object at constant speed in the late update, then measures the angle from dot to
 * end and turns back once that passes workingAngle. The target is placed last, so it lands on the
 * end's position for this same frame. With dot or end unset no angle is measured, and the rotation
 * never reverses.
 */
#include "game/level/hazards/rotate_platform.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void RotatePlatform::Describe() {
  engine::Register<RotatePlatform>("RotatePlatform")
      .Base<engine::Component>()
      .Field("workingAngle", &RotatePlatform::workingAngle)
      .Field("speed", &RotatePlatform::speed)
      .Field("dot", &RotatePlatform::dot)
      .Field("end", &RotatePlatform::end)
      .Field("target", &RotatePlatform::target)
      .Field("offset", &RotatePlatform::offset)
      .Field("goRight", &RotatePlatform::goRight)
      .Field("lineRend", &RotatePlatform::lineRend)
      .Method("IOnStopMovingOn", &RotatePlatform::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &RotatePlatform::IOnStopMovingOff);
}

void RotatePlatform::OnStart() {
  engine::LineRenderer* line = lineRend.Get();
  engine::SceneObject* e = end.Get();
  if (line && e) {
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    // Only the second point is written, once, in the end's local coordinates.
    line->SetPosition(1, e->LocalPosition());
  }
}

void RotatePlatform::OnLateUpdate() {
  if (isStop) return;
  const float step = speed * engine::time::Delta();
  Owner()->Rotate({0, 0, goRight ? step : -step}, engine::Space::World);
  engine::SceneObject* pivot = dot.Get();
  engine::SceneObject* e = end.Get();
  if (pivot && e) {
    const engine::Vec3 d = e->Position() - pivot->Position();
    // The default offset of 90 makes straight down, where atan2 gives -90, read as 0.
    float a = std::atan2(d.y, d.x) * engine::kRad2Deg + offset;
    // Adding the offset can leave the -180 to 180 range: 135 + 90 = 225 wraps to -135.
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    // Each limit is tested only while moving towards it, so an overshoot to 46 flips the direction
    // once and not again on the way back.
    if (goRight && a > workingAngle)
      goRight = false;
    else if (!goRight && a < -workingAngle)
      goRight = true;
  }
  if (engine::SceneObject* t = target.Get(); t && e) t->SetPosition(e->Position());
}

void RotatePlatform::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  isStop = true;
}

}  // namespace game
