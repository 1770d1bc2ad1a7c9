/*
 * Computes clip lengths and finds states by name, scanning in order so that the first match wins.
 */
#include "engine/render/animation_controller.h"

namespace engine {

float AnimClip::Length() const {
  float total = 0;
  // A frame without an entry in durations uses its sprite's own duration, and a null frame adds 0.
  for (size_t i = 0; i < frames.size(); ++i)
    total += i < durations.size() ? durations[i] : (frames[i] ? frames[i]->durationMs / 1000 : 0);
  return total;
}

const AnimState* AnimationController::FindState(const std::string& name) const {
  for (const AnimState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

int AnimationController::FindStateIndex(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
