// A component that writes every call point it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine::testing {

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

class Recorder : public Component {
 public:
  std::string label = "r";
  int updates = 0;
  void OnCreate() override { Journal().push_back(label + ".create"); }
  void OnEnable() override { Journal().push_back(label + ".enable"); }
  void OnDisable() override { Journal().push_back(label + ".disable"); }
  void OnStart() override { Journal().push_back(label + ".start"); }
  void OnUpdate() override {
    ++updates;
    Journal().push_back(label + ".update");
  }
  void OnLateUpdate() override { Journal().push_back(label + ".late"); }
  void OnRemove() override { Journal().push_back(label + ".remove"); }
};

// Counts only; lets tests filter the journal by label.
inline std::vector<std::string> JournalOf(const std::string& prefix) {
  std::vector<std::string> out;
  for (auto& e : Journal())
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

}  // namespace engine::testing
