// Records private to the engine's implementation files.
#pragma once

#include <string>

#include "engine/core/engine.h"

namespace engine {

struct Engine::RoutineRec {
  Routine::Handle coro;
  Component* owner = nullptr;
  uint32_t gen = 1;
  uint64_t suspendFrame = 0;
  bool suspendedAtEnd = false;
  bool running = false;
  bool dead = false;
  bool used = false;
};

struct Engine::InvokeRec {
  Handle comp;
  std::string method;
  MethodArg arg;
  double at = 0;
  float rate = -1;  // < 0: once
  bool dead = false;
};

}  // namespace engine
