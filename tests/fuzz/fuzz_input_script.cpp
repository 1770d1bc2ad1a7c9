// Input scripts: parsed; what parses must come back the same when written out and parsed again.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<platform::ScriptEvent> events;
  std::string error;
  if (!platform::ParseInputScript(text, events, &error)) {
    if (error.size() > 400) std::abort();  // errors quote short excerpts
    return 0;
  }
  std::string again;
  for (const auto& e : events) again += platform::FormatScriptEvent(e) + "\n";
  std::vector<platform::ScriptEvent> back;
  if (!platform::ParseInputScript(again, back, &error) || back.size() != events.size())
    std::abort();
  for (size_t i = 0; i < back.size(); ++i)
    if (back[i].frame != events[i].frame || back[i].action != events[i].action ||
        back[i].key != events[i].key || back[i].id != events[i].id)
      std::abort();
  return 0;
}
