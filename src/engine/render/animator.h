// The animator: runs an animation controller (parameters, states with sprite clips,
// transitions, exit times, clip events) and sets the object's sprite.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/animation_controller.h"
#include "engine/render/sprite.h"

namespace engine {

class SpriteRenderer;

template <>
struct AssetTraits<AnimationController> {
  static constexpr const char* kTypeName = "AnimationController";
};

class Animator : public Component {
 public:
  static void Describe();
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
  // The same by id: ParameterId looks a name up once (-1 when unknown, and ids out of range or
  // of another type are ignored like unknown names). An id holds while the controller stays the
  // same; after a change of controller, look it up again (Binding tells; AnimatorIds does it).
  int ParameterId(std::string_view name) const;
  // Changes whenever the animator takes up another controller (or none), so that ids looked up
  // under one value hold while it stays the same. Never 0 once a controller was taken up; 0
  // only while the animator never had one (no parameters then).
  uint64_t Binding() const;
  void SetBool(int id, bool v);
  void SetFloat(int id, float v);
  void SetInteger(int id, int v);
  void SetTrigger(int id);
  bool GetBool(int id) const;
  float GetFloat(int id) const;
  int GetInteger(int id) const;
  // Name of the current state ("" without a controller).
  const std::string& CurrentState() const;
  // Seconds spent in the current state.
  float StateTime() const;
  // Time in the current state ÷ its clip length (1 = end of the first loop).
  float NormalizedTime() const;
  // Jumps to a state now (from its start); an unknown name is ignored.
  void Play(const std::string& state);
  // The sprite of the current frame, or null.
  const std::shared_ptr<Sprite>& CurrentSprite() const;

  // Advances by dt scaled seconds: time, frame events, then at most one transition. The render
  // module calls it for every enabled animator after routines; disabled animators keep their pose.
  void Advance(float dt);

  Animator() = default;
  Animator(const Animator& o);
  ~Animator() override;
  void OnEnable() override;
  void OnDisable() override;
  // Every enabled animator of live objects (the render module advances them).
  static const std::vector<Animator*>& Enabled();

 private:
  struct Value {
    ParamType type;
    float value;
  };
  void Bind();
  void Rebind() const;
  // The value of parameter `id` when it has type `type`, else null.
  Value* Param(int id, ParamType type);
  const Value* Param(int id, ParamType type) const;
  void Enter(const AnimState* state);
  void ApplySprite();
  // Index of the current state among the controller's states.
  int StateIndex() const;
  // Resolves the cached state indices of a transition (see AnimTransition).
  void Resolve(const AnimTransition& t) const;
  bool ConditionsHold(const AnimTransition& t) const;
  void ConsumeTriggers(const AnimTransition& t);
  // Fires the events of one frame; false when the animator or its object went away meanwhile.
  bool FireFrameEvents(int frame);

  const AnimationController* bound_ = nullptr;
  std::vector<Value> values_;                    // by parameter id
  std::map<std::string, int, std::less<>> ids_;  // parameter name → id
  const AnimState* state_ = nullptr;
  float stateLength_ = 0;  // the current state's clip length, taken when it was entered
  // The frame (counted over every loop) at a time of the current state, as the last advance
  // found it.
  struct FrameAtTime {
    bool valid = false;
    float time = 0;
    long frame = 0;
  } lastFrame_;
  float stateTime_ = 0;
  uint64_t binding_ = 0;
  // The sprite renderer the frames go to: the first of the object, looked up again when it
  // goes away (components are only ever added after it, so it stays the first).
  SpriteRenderer* renderer_ = nullptr;
  Handle rendererHandle_;
  int frame_ = -1;
  int listIndex_ = -1;
};

}  // namespace engine
