// Timed routines: C++20 coroutines that wait in scaled seconds, real seconds, frames, the end of
// the frame, or until a condition holds. Start them with Component::StartRoutine.
//
//   Routine Blink() {
//     for (int i = 0; i < 4; ++i) { Toggle(); co_await WaitForSeconds(0.2f); }
//   }
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

enum class WaitKind : uint8_t {
  None,
  ScaledSeconds,
  RealSeconds,
  NextFrame,
  EndOfFrame,
  Until,
  While,
  Routine
};

struct RoutineHandle {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0: no routine
  bool IsNull() const { return gen == 0; }
  bool operator==(const RoutineHandle&) const = default;
  // True while the routine has not finished or been stopped.
  bool Running() const;
};

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;                 // clock value for second waits
  std::function<bool()> predicate;  // Until / While
  RoutineHandle other;              // Routine
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(h_, {}); }

 private:
  Handle h_;
};

namespace detail {
// Clock readings for the awaitables (defined with the engine's time).
double ScaledClock();
double RealClock();
struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(state); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled time (stands still while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(float seconds) {
  return {{WaitKind::ScaledSeconds, detail::ScaledClock() + seconds, {}, {}}};
}
// Waits `seconds` of real (unscaled) time.
inline detail::WaitAwaiter WaitForRealSeconds(float seconds) {
  return {{WaitKind::RealSeconds, detail::RealClock() + seconds, {}, {}}};
}
// Waits until the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() {
  return {{WaitKind::NextFrame, 0, {}, {}}};
}
// Waits until the end of the current frame (after drawing).
inline detail::WaitAwaiter EndOfFrame() {
  return {{WaitKind::EndOfFrame, 0, {}, {}}};
}
// Polls `pred` once per frame and goes on when it is true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
  return {{WaitKind::Until, 0, std::move(pred), {}}};
}
// Polls `pred` once per frame and goes on when it is false.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
  return {{WaitKind::While, 0, std::move(pred), {}}};
}
// Waits for another routine to finish (or be stopped).
inline detail::WaitAwaiter WaitFor(RoutineHandle other) {
  return {{WaitKind::Routine, 0, {}, other}};
}

}  // namespace engine
