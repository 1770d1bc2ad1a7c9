/*
 * Derives the swing angle from the game clock every frame instead of adding up steps, so frame
 * rate causes no drift. The listener handlers only flip isStop, which OnUpdate checks before
 * writing the angle.
 */
#include "game/level/hazards/obstacle_rotate.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"

namespace game {

void ObstacleRotate::Describe() {
  engine::Register<ObstacleRotate>("ObstacleRotate")
      .Base<engine::Component>()
      .Field("speed", &ObstacleRotate::speed)
      .Field("maxAngle", &ObstacleRotate::maxAngle)
      .Method("IOnStopMovingOn", &ObstacleRotate::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &ObstacleRotate::IOnStopMovingOff);
}

void ObstacleRotate::OnStart() {
  // An object that starts upside down gets a negative start angle: 200 becomes -160.
  startZ = level::EulerZ(*Owner()) - (Owner()->Up().y > 0 ? 0.0f : 360.0f);
}

void ObstacleRotate::OnUpdate() {
  // A zero maxAngle would give fmod a zero period.
  if (isStop || maxAngle <= 0) return;
  const double period = 4.0 * maxAngle;
  const double swing = std::fmod(speed * engine::time::Now(), period);
  // Triangle wave: with maxAngle 60, swing 0, 60 and 120 give p = 0, 60 and 120, thus startZ - 60,
  // startZ and startZ + 60.
  const float p = 2 * maxAngle - static_cast<float>(std::fabs(swing - 2.0 * maxAngle));
  level::SetEulerZ(*Owner(), startZ + p - maxAngle);
}

void ObstacleRotate::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  isStop = true;
}

}  // namespace game
