// A component that writes every trigger callback it receives into a shared journal.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/physics.h"

namespace engine::testing {

// Lines stay in the order the callbacks ran, so a test can check the whole sequence through Joined
// or one exact line through Count.
struct Journal {
  std::vector<std::string> lines;
  int Count(const std::string& line) const {
    int n = 0;
    for (auto& l : lines) n += l == line;
    return n;
  }
  std::string Joined() const {
    std::string s;
    for (auto& l : lines) s += (s.empty() ? "" : ", ") + l;
    return s;
  }
};

class TriggerRecorder : public Component {
 public:
  // Not owned. When null nothing is written, yet onEvent still runs.
  Journal* journal = nullptr;
  std::function<void(const char*, Collider&)> onEvent;
  void OnTriggerEnter(Collider& c) override { Note("enter", c); }
  void OnTriggerStay(Collider& c) override { Note("stay", c); }
  void OnTriggerExit(Collider& c) override { Note("exit", c); }

 private:
  void Note(const char* what, Collider& c) {
    // Written before onEvent runs, because that callback may remove or change the very objects
    // named here.
    if (journal) journal->lines.push_back(Owner()->Name() + " " + what + " " + c.Owner()->Name());
    if (onEvent) onEvent(what, c);
  }
};

}  // namespace engine::testing
