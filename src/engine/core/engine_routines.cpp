// Timed routines and delayed calls by name.
#include <algorithm>

#include "engine/core/detail/engine_internal.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
double ScaledClock() {
  return Engine::Exists() ? Engine::Get().Time().time : 0.0;
}
double RealClock() {
  return Engine::Exists() ? Engine::Get().Time().realTime : 0.0;
}
}  // namespace detail

// Takes over the coroutine frame and destroys it if the owner cannot run it. The first segment
// runs inside this call; a routine that finishes there gives its slot back, and the returned
// handle is already stale. The owner's object must be active, but enabled_ is not checked.
RoutineHandle Engine::StartRoutine(Component& owner, Routine r) {
  Routine::Handle h = r.Release();
  if (!h) return {};
  if (owner.removed_ || !owner.owner_ || !owner.owner_->activeInHierarchy_) {
    log::Warning("Routine not started: " + (owner.owner_ ? owner.owner_->Name() : std::string()) +
                 " is inactive");
    h.destroy();
    return {};
  }
  uint32_t idx;
  if (!freeRoutines_.empty()) {
    idx = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    idx = static_cast<uint32_t>(routines_.size());
    routines_.push_back({});
  }
  RoutineRec& rec = routines_[idx];
  rec.coro = h;
  rec.owner = &owner;
  rec.running = false;
  rec.dead = false;
  rec.used = true;
  uint32_t gen = rec.gen;
  ++owner.routineCount_;
  ++liveRoutines_;
  // The first segment runs now.
  routines_[idx].running = true;
  h.resume();
  // Fetched anew because the segment may have started routines and moved routines_.
  RoutineRec& after = routines_[idx];
  after.running = false;
  after.suspendFrame = time_.frameCount;
  after.suspendedAtEnd = inEndOfFrame_;
  if (after.dead || h.done()) {
    after.coro.destroy();
    after.coro = {};
    after.used = false;
    // A new generation makes old handles to the reused slot fail in RoutineRunning; 0 is skipped
    // when the count wraps.
    if (++after.gen == 0) after.gen = 1;
    --after.owner->routineCount_;
    --liveRoutines_;
    freeRoutines_.push_back(idx);
  }
  return {idx, gen};
}

bool Engine::RoutineRunning(RoutineHandle h) const {
  if (h.IsNull() || h.index >= routines_.size()) return false;
  const RoutineRec& r = routines_[h.index];
  return r.used && r.gen == h.gen && !r.dead;
}

// A routine that stops itself, directly or through its owner, is in the middle of resume, and its
// frame cannot be destroyed yet. It is only marked dead, and the caller of resume cleans up once
// control returns.
void Engine::StopRoutine(RoutineHandle h) {
  if (!RoutineRunning(h)) return;
  RoutineRec& r = routines_[h.index];
  r.dead = true;
  if (!r.running) {
    r.coro.destroy();
    r.coro = {};
    r.used = false;
    if (++r.gen == 0) r.gen = 1;
    --r.owner->routineCount_;
    --liveRoutines_;
    freeRoutines_.push_back(h.index);
  }
}

void Engine::StopAllRoutines(Component& owner) {
  for (uint32_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    RoutineRec& r = routines_[i];
    if (r.used && !r.dead && r.owner == &owner) StopRoutine({i, r.gen});
  }
}

size_t Engine::RoutineCount() const {
  return liveRoutines_;
}

void Engine::ResumeRoutines(bool endOfFrame) {
  const uint64_t frame = time_.frameCount;
  const size_t n = routines_.size();
  for (uint32_t i = 0; i < n; ++i) {
    RoutineRec* r = &routines_[i];
    if (!r->used || r->dead || r->running) continue;
    const WaitState& w = r->coro.promise().wait;
    // A routine started in OnUpdate of frame 7 has suspendFrame 7, so a wait for the next frame
    // holds it back in that frame's pass and lets it go in frame 8.
    bool later = frame > r->suspendFrame;
    bool ready = false;
    // Waits are asked for in float seconds: 0.2f lies 3e-9 above 0.2, which would otherwise
    // cost a whole extra frame at 60 fps. A microsecond is far below any frame.
    constexpr double kSlack = 1e-6;
    switch (w.kind) {
      case WaitKind::EndOfFrame:
        // A routine suspended earlier in this frame resumes at its end; one suspended during the
        // end-of-frame pass waits for the next frame.
        ready = endOfFrame && (later || !r->suspendedAtEnd);
        break;
      case WaitKind::ScaledSeconds:
        ready = !endOfFrame && later && time_.time + kSlack >= w.until;
        break;
      case WaitKind::RealSeconds:
        ready = !endOfFrame && later && time_.realTime + kSlack >= w.until;
        break;
      case WaitKind::NextFrame:
      case WaitKind::None:
        ready = !endOfFrame && later;
        break;
      case WaitKind::Until:
        ready = !endOfFrame && later && (!w.predicate || w.predicate());
        break;
      case WaitKind::While:
        ready = !endOfFrame && later && (!w.predicate || !w.predicate());
        break;
      case WaitKind::Routine:
        // No later frame is needed: if the awaited routine has a lower index and ends in this
        // pass, the waiter continues in the same pass; with a higher index, the waiter follows a
        // frame later.
        ready = !endOfFrame && !RoutineRunning(w.other);
        break;
    }
    if (!ready) continue;
    r = &routines_[i];  // a predicate may have started routines
    if (r->dead || !r->used) continue;
    Routine::Handle h = r->coro;
    r->running = true;
    h.resume();
    r = &routines_[i];
    r->running = false;
    r->suspendFrame = frame;
    r->suspendedAtEnd = endOfFrame;
    if (r->dead || h.done()) {
      uint32_t gen = r->gen;
      // StopRoutine ignores a dead routine, so the mark is lifted to let it destroy the frame and
      // free the slot.
      r->dead = false;
      StopRoutine({i, gen});
    }
  }
}

void Engine::Invoke(Component& c, std::string_view method, float delay, float rate, MethodArg arg) {
  if (c.removed_) return;
  invokes_.push_back({c.handle_, std::string(method), std::move(arg), time_.time + delay, rate});
  ++c.invokeCount_;
}

void Engine::CancelInvoke(Component& c) {
  for (auto& rec : invokes_)
    if (!rec.dead && rec.comp == c.handle_) {
      rec.dead = true;
      --c.invokeCount_;
    }
}

void Engine::FireInvokes() {
  const size_t n = invokes_.size();
  size_t deadCount = 0;
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].dead) {
      ++deadCount;
      continue;
    }
    Component* c = ComponentTable().Get(invokes_[i].comp);
    if (!c) {
      invokes_[i].dead = true;
      ++deadCount;
      continue;
    }
    if (invokes_[i].at > time_.time + 1e-9) continue;
    // Copied out because the called method may add delayed calls and so move the vector's storage.
    std::string method = invokes_[i].method;
    MethodArg arg = invokes_[i].arg;
    if (invokes_[i].rate >= 0) {
      invokes_[i].at += std::max(invokes_[i].rate, 1e-6f);
      // Missed repeats are dropped, not made up. At a rate of 0.5 and due at 2.0, a call made at
      // 2.01 is next due at 2.5, but one made at 3.2 is next due at 3.7. A rate of 0 fires once a
      // frame.
      if (invokes_[i].at <= time_.time) invokes_[i].at = time_.time + invokes_[i].rate;
    } else {
      invokes_[i].dead = true;
      --c->invokeCount_;
      ++deadCount;
    }
    CallMethod(*c, method, arg);
  }
  // Dead entries are erased only in bulk: 33 dead of 60 are compacted, 33 of 70 stay for a later
  // pass.
  if (deadCount > 32 && deadCount * 2 > invokes_.size()) {
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeRec& r) { return r.dead; }),
        invokes_.end());
  }
}

}  // namespace engine
