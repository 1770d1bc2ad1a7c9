#include "engine/core/check.h"

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

namespace {
CheckHandler gHandler = nullptr;
}

void SetCheckHandler(CheckHandler handler) {
  gHandler = handler;
}

namespace detail {

bool CheckFailed(const char* what, const char* file, int line) {
  // Once per place: a broken invariant in a per-frame path must not flood the log.
  static std::set<std::pair<const char*, int>> reported;
  if (reported.insert({file, line}).second)
    log::Error(std::string("engine check failed: ") + what + " (" + file + ":" +
               std::to_string(line) + ")");
#ifndef NDEBUG
  if (gHandler)
    gHandler(what, file, line);
  else
    std::abort();
#endif
  return false;
}

}  // namespace detail
}  // namespace engine
