// Animation controllers (content assets): parameters, states with sprite clips, transitions
// with conditions and exit times, and clip events that call methods by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/kinds.h"
#include "engine/render/sprite.h"

namespace engine {

enum class ParamType { Bool, Float, Int, Trigger };

struct AnimParam {
  std::string name;
  ParamType type = ParamType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimEvent {
  int frame = 0;       // fires when this frame of the clip starts
  std::string method;  // called by name on the components of the animator's object
  MethodArg arg;       // none, int, float or string (enums as int)
};

struct AnimClip {
  std::vector<std::shared_ptr<Sprite>> frames;
  std::vector<float> durations;  // seconds per frame (same count as frames)
  bool loop = true;
  std::vector<AnimEvent> events;
  float Length() const;
};

enum class CondOp { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimCondition {
  std::string param;
  CondOp op = CondOp::If;
  float threshold = 0;
  // Index of `param` in the controller's parameters, resolved when an animator binds the
  // controller or first reads the condition (-1: no such parameter, -2: not resolved yet).
  mutable int paramId = -2;
};

struct AnimTransition {
  std::string from;  // "" or "Any" = from any state
  std::string to;
  std::vector<AnimCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalised time of the source clip (1 = end of one loop)
  bool canTransitionToSelf = false;
  // `from` and `to` as indices into the controller's states (first state of the name), resolved
  // when an animator binds the controller or first reads the transition (-1: no such state,
  // -2: not resolved yet); fromAny: `from` is "" or "Any".
  mutable bool fromAny = false;
  mutable int fromState = -2;
  mutable int toState = -2;
};

struct AnimState {
  std::string name;
  AnimClip clip;
  float speed = 1;
};

struct AnimationController {
  std::string path;
  std::vector<AnimParam> parameters;
  std::vector<AnimState> states;  // the first is the entry state
  std::vector<AnimTransition> transitions;
  const AnimState* FindState(const std::string& name) const;
  // Index of the first state called `name`, or -1.
  int FindStateIndex(const std::string& name) const;
};

}  // namespace engine
