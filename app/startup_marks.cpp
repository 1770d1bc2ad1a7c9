/*
 * Keeps one process-wide list of start-up steps in a function-local static, stamping each with the
 * seconds since launch as it arrives.
 */
#include "app/startup_marks.h"

#include "app/frame_stats.h"

namespace app {

namespace {
std::vector<StartupMark>& Marks() {
  static std::vector<StartupMark> marks;
  return marks;
}
}  // namespace

void MarkStartup(const char* step) {
  Marks().push_back({step, FrameStats::SecondsSinceLaunch()});
}

const std::vector<StartupMark>& StartupMarks() {
  return Marks();
}

void ClearStartupMarks() {
  Marks().clear();
}

}  // namespace app
