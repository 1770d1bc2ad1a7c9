/*
 * Turns the object about the world z axis by the same step each frame, without scaling by frame
 * time, so the spin rate follows the frame rate. The stop-moving handlers freeze and release it
 * through isStop.
 */
#include "game/level/hazards/rotate_around.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace game {

void RotateAround::Describe() {
  engine::RegisterEnum<Type>("RotateAround.Type", {{"Clk", 0}, {"CClk", 1}});
  engine::Register<RotateAround>("RotateAround")
      .Base<engine::Component>()
      .Field("rotateType", &RotateAround::rotateType)
      .Field("speed", &RotateAround::speed)
      .Method("IOnStopMovingOn", &RotateAround::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &RotateAround::IOnStopMovingOff);
}

void RotateAround::OnUpdate() {
  if (isStop) return;
  // The sign of speed is dropped, so rotateType alone picks the direction: -0.5 with Clk still
  // turns by -0.5.
  const float step = std::fabs(speed) * (rotateType == Type::Clk ? -1.0f : 1.0f);
  Owner()->Rotate({0, 0, step}, engine::Space::World);
}

void RotateAround::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  isStop = true;
}

}  // namespace game
