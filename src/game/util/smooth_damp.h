// Critically damped smoothing towards a target (camera follow, horizontal speed, walking items).
#pragma once

#include <algorithm>

namespace game {

// One step of smoothing `current` towards `target`. `velocity` is kept by the caller between
// steps; `smoothTime` is roughly the time to reach the target (seconds), `deltaTime` the step.
// Never passes the target: when a step would, the result is the target and velocity 0.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * k;
  float result = target + (change + temp) * k;
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace game
