// The animator: runs an animation controller (parameters, states with sprite clips,
// transitions, exit times, clip events) and sets the object's sprite.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/sprite.h"

namespace engine {

struct AnimationController;  // content asset (states, clips, transitions, events)

template <>
struct AssetTraits<AnimationController> {
  static constexpr const char* kTypeName = "AnimationController";
};

class Animator : public Component {
 public:
  std::shared_ptr<AnimationController> controller;
  float speed = 1;

  // Parameters. Unknown names are ignored. Triggers stay set until a transition uses them.
  void SetBool(const std::string& name, bool v);
  void SetFloat(const std::string& name, float v);
  void SetInteger(const std::string& name, int v);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;
  float GetFloat(const std::string& name) const;
  int GetInteger(const std::string& name) const;
  bool IsTriggerSet(const std::string& name) const;
  // Name of the current state ("" without a controller).
  const std::string& CurrentState() const;
  // Seconds spent in the current state.
  float StateTime() const;
};

}  // namespace engine
