// Frame time, game clock, real time, time scale and the fixed physics step.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;       // game clock: scaled seconds since start
  double realTime = 0;   // unscaled seconds since start
  double fixedTime = 0;  // scaled seconds simulated by physics steps
  float deltaTime = 0;   // scaled seconds of this frame (the fixed step inside steps)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this
  int targetFrameRate = 60;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

// Readings of the engine in use (valid while one exists).
namespace time {
// Scaled seconds of the current frame (the fixed step while physics steps run).
float Delta();
float UnscaledDelta();
// Game clock: scaled seconds since start; stands still at time scale 0.
double Now();
// Real seconds since start.
double Real();
float Scale();
// Sets the global time scale (0 pauses scaled time and physics).
void SetScale(float s);
float FixedDelta();
uint64_t FrameCount();
int TargetFrameRate();
void SetTargetFrameRate(int fps);
}  // namespace time

}  // namespace engine
