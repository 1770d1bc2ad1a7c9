/*
 * Gives free-function access to the time record held by the running engine; nothing is stored
 * here, so a value set through one call is what the next read returns.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace engine::time {

float Delta() {
  return Engine::Get().Time().deltaTime;
}
float UnscaledDelta() {
  return Engine::Get().Time().unscaledDeltaTime;
}
double Now() {
  return Engine::Get().Time().time;
}
double Real() {
  return Engine::Get().Time().realTime;
}
float Scale() {
  return Engine::Get().Time().timeScale;
}
void SetScale(float s) {
  // Negative scales become 0: SetScale(-0.5f) stops scaled time.
  Engine::Get().Time().timeScale = s < 0 ? 0 : s;
}
float FixedDelta() {
  return Engine::Get().Time().fixedDeltaTime;
}
uint64_t FrameCount() {
  return Engine::Get().Time().frameCount;
}
int TargetFrameRate() {
  return Engine::Get().Time().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
  Engine::Get().Time().targetFrameRate = fps;
}

}  // namespace engine::time
