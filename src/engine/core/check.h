// Engine invariants. BP_CHECK(condition, what) is true when the condition holds. A broken
// invariant is a bug of the engine or of its caller, never of content: it is logged as an
// engine error naming the place (once per place), then in debug builds the failure handler runs
// (abort by default, so tests and sanitizer runs stop at the fault), while release builds go on
// and the caller takes its safe path:
//   if (!BP_CHECK(h.index < slots_.size(), "handle of this table")) return;
#pragma once

#define BP_CHECK(condition, what) \
  ((condition) ? true : ::engine::detail::CheckFailed((what), __FILE__, __LINE__))

namespace engine {

// What a failed check does after logging in debug builds; null restores the abort. Tests use
// it to check the release path in every build.
using CheckHandler = void (*)(const char* what, const char* file, int line);
void SetCheckHandler(CheckHandler handler);

namespace detail {
// Logs the failure and, in debug builds, runs the handler. Always returns false.
bool CheckFailed(const char* what, const char* file, int line);
}  // namespace detail

}  // namespace engine
