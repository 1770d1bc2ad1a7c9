// Start-up steps of a run, timed from the process's start: `--frame-stats` writes them under
// "startup", so that the time to the first picture can be taken apart step by step.
#pragma once

#include <string>
#include <vector>

namespace app {

struct StartupMark {
  const char* step;  // a literal ("content", "scene", "window", ...)
  double seconds;    // since the process started
};

// Notes that `step` has just finished (a literal: the name is kept, not copied).
void MarkStartup(const char* step);
// The marks noted so far, in order.
const std::vector<StartupMark>& StartupMarks();
// Forgets every mark (a new run in the same process).
void ClearStartupMarks();

}  // namespace app
