// A short visual effect that lives in the object pool: every time its object is activated it
// plays again from the start (its animator's state and its particle emitters) and, after
// `lifetime` seconds, it deactivates its object so the pool can hand it out again.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace game {

class PooledEffect : public engine::Component {
 public:
  float lifetime = 0.5f;  // scaled seconds shown per use
  std::string state;      // animator state played on every use ("" = the entry state)

  static void Describe();

  void OnEnable() override;

 private:
  engine::Routine Run();
};

}  // namespace game
