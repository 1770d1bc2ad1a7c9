// The scripted and recorded input of one run, shared by the headless and the windowed loops.
#pragma once

#include <memory>
#include <vector>

#include "app/options.h"
#include "platform/headless/input_script.h"

namespace app {

struct Session {
  const Options& o;
  std::unique_ptr<platform::ScriptPlayer> script;
  std::vector<platform::ScriptEvent> scriptEvents;
  platform::InputRecorder recorder;
  bool recording = false;

  // Feeds the script's events of `frame` (and copies them into the recording).
  void FeedScript(int frame) {
    if (!script) return;
    if (recording)
      for (const auto& e : scriptEvents)
        if (e.frame == frame) recorder.Record(e);
    script->Feed(frame);
  }
};

}  // namespace app
