/*
 * Passes a component's enable changes, routines and delayed calls to the one Engine, which does
 * the work; the component's own flags and counters are tested first to skip needless calls.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"

namespace engine {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
  // A removed component still stores the flag, but the engine is not told.
  if (enabled_ == enabled || removed_) {
    enabled_ = enabled;
    return;
  }
  enabled_ = enabled;
  if (owner_ && Engine::Exists()) Engine::Get().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !removed_ && owner_ && owner_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Get().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) {
  Engine::Get().StopRoutine(h);
}

void Component::StopAllRoutines() {
  if (routineCount_ > 0) Engine::Get().StopAllRoutines(*this);
}

void Component::Invoke(std::string_view method, float delay) {
  Engine::Get().Invoke(*this, method, delay, -1.0f, {});
}

void Component::Invoke(std::string_view method, float delay, MethodArg arg) {
  Engine::Get().Invoke(*this, method, delay, -1.0f, std::move(arg));
}

void Component::InvokeRepeating(std::string_view method, float first, float rate) {
  // One-shot calls pass a rate of -1, so a negative rate is raised to 0 to stay distinct from
  // them.
  Engine::Get().Invoke(*this, method, first, rate < 0 ? 0 : rate, {});
}

void Component::CancelInvoke() {
  if (invokeCount_ > 0) Engine::Get().CancelInvoke(*this);
}

bool RoutineHandle::Running() const {
  return Engine::Exists() && Engine::Get().RoutineRunning(*this);
}

}  // namespace engine
