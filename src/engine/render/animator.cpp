/*
 * Plays a controller's states on an object: each advance moves time on, shows and fires the frames
 * reached, then takes at most one transition. Bind resets the playback state and resolves names to
 * indices whenever the assigned controller is not the bound one; setters, Play and Advance call it
 * first. Parameters of every type are stored as floats and addressed by an id that belongs to one
 * binding. Frame events run arbitrary methods that may destroy, disable or redirect the animator,
 * so callers must stop when FireFrameEvents returns false.
 */
#include "engine/render/animator.h"

#include "engine/core/fields.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/render/renderers.h"

namespace engine {

namespace {
// A local static is built on first use, so it does not depend on the initialisation order of other
// globals.
std::vector<Animator*>& AnimatorList() {
  static std::vector<Animator*> list;
  return list;
}
// These two are returned by reference when there is nothing to report, so they must outlive any
// caller.
const std::string kNoState;
const std::shared_ptr<Sprite> kNoSprite;
// A clip event pass never fires more frames than this in one advance (a huge dt on a tiny clip).
constexpr int kMaxFramesPerAdvance = 256;
// Source of Animator::Binding values.
uint64_t nextBinding = 0;
}  // namespace

// Only the settings are copied. Binding, parameter values and list index start fresh, so a copy is
// not listed until its own OnEnable.
Animator::Animator(const Animator& o) : Component(o), controller(o.controller), speed(o.speed) {}

// Leaves the list if still in it, so no dead pointer stays behind. The last entry takes the free
// slot and learns its new index: removing slot 1 of 4 moves the entry from slot 3 there.
Animator::~Animator() {
  if (listIndex_ < 0) return;
  auto& l = AnimatorList();
  l[listIndex_] = l.back();
  l[listIndex_]->listIndex_ = listIndex_;
  l.pop_back();
}

void Animator::OnEnable() {
  if (listIndex_ >= 0) return;
  listIndex_ = static_cast<int>(AnimatorList().size());
  AnimatorList().push_back(this);
  Bind();
}

void Animator::OnDisable() {
  if (listIndex_ < 0) return;
  auto& l = AnimatorList();
  l[listIndex_] = l.back();
  l[listIndex_]->listIndex_ = listIndex_;
  l.pop_back();
  // Must come after the move: if this animator was itself the last entry, the move has just
  // written its old index back.
  listIndex_ = -1;
}

// This is the live list, so enabling or disabling an animator while walking it changes its size
// and order.
const std::vector<Animator*>& Animator::Enabled() {
  return AnimatorList();
}

void Animator::Bind() {
  // Only the pointer is compared, so editing the same controller in place does not reset the
  // animator.
  if (bound_ == controller.get()) return;
  bound_ = controller.get();
  // The number is unique across animators and changes with each bind, so a caller that caches
  // parameter ids can tell when to look them up again.
  binding_ = ++nextBinding;
  values_.clear();
  ids_.clear();
  state_ = nullptr;
  lastFrame_ = {};
  stateLength_ = 0;
  stateTime_ = 0;
  frame_ = -1;
  if (!bound_) return;
  // A name given twice names its last entry.
  for (const AnimParam& p : bound_->parameters) {
    // A repeated name still takes a slot, so ids equal positions in the controller's parameter
    // list.
    ids_[p.name] = static_cast<int>(values_.size());
    values_.push_back({p.type, p.defaultValue});
  }
  // Conditions read parameters, and transitions their states, by index every frame: resolved
  // once here.
  for (const AnimTransition& t : bound_->transitions) {
    for (const AnimCondition& c : t.conditions) {
      auto it = ids_.find(c.param);
      c.paramId = it == ids_.end() ? -1 : it->second;
    }
    Resolve(t);
  }
  if (!bound_->states.empty()) {
    state_ = &bound_->states.front();
    stateLength_ = state_->clip.Length();
    frame_ = state_->clip.frames.empty() ? -1 : 0;
    ApplySprite();
    // The entry state's first-frame events fire on the first advance, not while binding (the
    // object may still be under construction).
    frame_ = -1;
  }
}

// --- parameters ---

Animator::Value* Animator::Param(int id, ParamType type) {
  if (id < 0 || id >= static_cast<int>(values_.size())) return nullptr;
  Value& v = values_[static_cast<size_t>(id)];
  // A wrong type counts as missing: SetFloat on an Int parameter does nothing, and GetFloat on it
  // returns 0.
  return v.type == type ? &v : nullptr;
}

const Animator::Value* Animator::Param(int id, ParamType type) const {
  if (id < 0 || id >= static_cast<int>(values_.size())) return nullptr;
  const Value& v = values_[static_cast<size_t>(id)];
  return v.type == type ? &v : nullptr;
}

uint64_t Animator::Binding() const {
  Rebind();
  return binding_;
}

int Animator::ParameterId(std::string_view name) const {
  Rebind();
  auto it = ids_.find(name);
  return it == ids_.end() ? -1 : it->second;
}

void Animator::SetBool(int id, bool v) {
  Bind();
  if (Value* p = Param(id, ParamType::Bool)) p->value = v ? 1 : 0;
}
void Animator::SetFloat(int id, float v) {
  Bind();
  if (Value* p = Param(id, ParamType::Float)) p->value = v;
}
void Animator::SetInteger(int id, int v) {
  Bind();
  // Stored as a float, which holds whole numbers exactly only up to 16777216.
  if (Value* p = Param(id, ParamType::Int)) p->value = static_cast<float>(v);
}
void Animator::SetTrigger(int id) {
  Bind();
  if (Value* p = Param(id, ParamType::Trigger)) p->value = 1;
}
bool Animator::GetBool(int id) const {
  Rebind();
  const Value* p = Param(id, ParamType::Bool);
  return p && p->value != 0;
}
float Animator::GetFloat(int id) const {
  Rebind();
  const Value* p = Param(id, ParamType::Float);
  return p ? p->value : 0;
}
int Animator::GetInteger(int id) const {
  Rebind();
  const Value* p = Param(id, ParamType::Int);
  return p ? static_cast<int>(p->value) : 0;
}

void Animator::SetBool(const std::string& name, bool v) {
  SetBool(ParameterId(name), v);
}
void Animator::SetFloat(const std::string& name, float v) {
  SetFloat(ParameterId(name), v);
}
void Animator::SetInteger(const std::string& name, int v) {
  SetInteger(ParameterId(name), v);
}
void Animator::SetTrigger(const std::string& name) {
  SetTrigger(ParameterId(name));
}
void Animator::ResetTrigger(const std::string& name) {
  const int id = ParameterId(name);
  Bind();
  if (Value* p = Param(id, ParamType::Trigger)) p->value = 0;
}
bool Animator::GetBool(const std::string& name) const {
  return GetBool(ParameterId(name));
}
float Animator::GetFloat(const std::string& name) const {
  return GetFloat(ParameterId(name));
}
int Animator::GetInteger(const std::string& name) const {
  return GetInteger(ParameterId(name));
}
bool Animator::IsTriggerSet(const std::string& name) const {
  const int id = ParameterId(name);
  const Value* p = Param(id, ParamType::Trigger);
  return p && p->value != 0;
}

// --- state ---

const std::string& Animator::CurrentState() const {
  Rebind();
  return state_ ? state_->name : kNoState;
}

// A controller assigned after the animator was enabled is picked up by the first read.
void Animator::Rebind() const {
  // Binding also applies the entry sprite, so even a const read can change what the renderer
  // shows.
  if (bound_ != controller.get()) const_cast<Animator*>(this)->Bind();
}
// Seconds in the state, scaled by speed. Looping does not wrap it back to 0.
float Animator::StateTime() const {
  return stateTime_;
}
// Counts whole loops too: 1.5 seconds into a 0.5 second clip gives 3. A clip of zero length counts
// as finished at once.
float Animator::NormalizedTime() const {
  if (!state_) return 0;
  return stateLength_ > 0 ? stateTime_ / stateLength_ : 1;
}

const std::shared_ptr<Sprite>& Animator::CurrentSprite() const {
  if (!state_ || state_->clip.frames.empty()) return kNoSprite;
  // Before the first advance frame_ is -1, which clamps to the first frame.
  const int f = std::clamp(frame_, 0, static_cast<int>(state_->clip.frames.size()) - 1);
  return state_->clip.frames[static_cast<size_t>(f)];
}

// An unknown name is ignored. Naming the current state restarts it and fires its first-frame
// events again, before this returns.
void Animator::Play(const std::string& name) {
  Bind();
  if (!bound_) return;
  if (const AnimState* s = bound_->FindState(name)) Enter(s);
}

void Animator::ApplySprite() {
  if (!Owner()) return;
  const std::shared_ptr<Sprite>& s = CurrentSprite();
  // A null frame leaves the previous sprite showing.
  if (!s) return;
  SpriteRenderer* sr = renderer_;
  // The cached renderer may be gone, so the handle is looked up and compared before IsRemoved
  // touches the pointer.
  if (!sr || ComponentTable().Get(rendererHandle_) != sr || sr->IsRemoved()) {
    sr = renderer_ = Owner()->GetComponent<SpriteRenderer>();
    rendererHandle_ = sr ? sr->GetHandle() : Handle{};
  }
  if (sr) sr->sprite = s;
}

// Valid only while state_ points into the bound controller's states; Advance checks for null
// beforehand.
int Animator::StateIndex() const {
  return static_cast<int>(state_ - bound_->states.data());
}

void Animator::Resolve(const AnimTransition& t) const {
  t.fromAny = t.from.empty() || t.from == "Any";
  t.fromState = t.fromAny ? -1 : bound_->FindStateIndex(t.from);
  t.toState = bound_->FindStateIndex(t.to);
}

void Animator::Enter(const AnimState* s) {
  state_ = s;
  // The cached frame belongs to the old state's timeline and must not be matched against times in
  // the new one.
  lastFrame_ = {};
  stateLength_ = s ? s->clip.Length() : 0;
  stateTime_ = 0;
  frame_ = -1;
  if (!s || s->clip.frames.empty()) return;
  frame_ = 0;
  ApplySprite();
  // Kept last, with the sprite already applied: an event may enter another state or destroy this
  // animator, so nothing may touch members afterwards.
  FireFrameEvents(0);
}

// Returns false when the caller must stop: the object or animator is gone, the animator is
// disabled, or its state or controller has changed.
bool Animator::FireFrameEvents(int frame) {
  if (!state_) return true;
  // Copy the event list's owner state: an event may switch states or swap the controller.
  const AnimState* s = state_;
  ObjectRef self(Owner());
  Ref<Animator> me(this);
  for (const AnimEvent& e : s->clip.events) {
    if (e.frame != frame) continue;
    SceneObject* o = self.Get();
    if (!o || o->IsRemoved()) return false;
    o->SendMessage(e.method, e.arg);
    // The reference is tested first because the other tests read members, which would be invalid
    // if the event had destroyed this animator.
    if (!me.Get() || !IsActiveAndEnabled() || state_ != s || bound_ != controller.get())
      return false;
  }
  return true;
}

bool Animator::ConditionsHold(const AnimTransition& t) const {
  for (const AnimCondition& c : t.conditions) {
    if (c.paramId == -2) {
      auto it = ids_.find(c.param);
      c.paramId = it == ids_.end() ? -1 : it->second;
    }
    // An unknown parameter reads as 0, so If fails on it while IfNot and Less than 0.5 hold.
    const bool known = c.paramId >= 0 && c.paramId < static_cast<int>(values_.size());
    const float v = known ? values_[static_cast<size_t>(c.paramId)].value : 0;
    bool ok = false;
    switch (c.op) {
      case CondOp::If:
        ok = v != 0;
        break;
      case CondOp::IfNot:
        ok = v == 0;
        break;
      case CondOp::Greater:
        ok = v > c.threshold;
        break;
      case CondOp::Less:
        ok = v < c.threshold;
        break;
      case CondOp::Equals:
        ok = v == c.threshold;
        break;
      case CondOp::NotEqual:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Lowers only the triggers this transition names. Other raised triggers stay set until a
// transition uses them or they are reset.
void Animator::ConsumeTriggers(const AnimTransition& t) {
  for (const AnimCondition& c : t.conditions)
    if (Value* p = Param(c.paramId, ParamType::Trigger)) p->value = 0;
}

void Animator::Advance(float dt) {
  Bind();
  if (!bound_ || !state_) return;
  const AnimClip& clip = state_->clip;
  const int n = static_cast<int>(clip.frames.size());
  // The entry state's first frame starts on the first advance.
  if (frame_ < 0 && n > 0) {
    frame_ = 0;
    ApplySprite();
    if (!FireFrameEvents(0)) return;
  }
  // A zero or negative rate holds the time still rather than rewinding, but transitions are still
  // checked below.
  const float rate = speed * state_->speed;
  if (rate > 0 && dt > 0 && n > 0) {
    const float len = stateLength_;
    const float before = stateTime_;
    stateTime_ += dt * rate;
    if (len > 0) {
      auto dur = [&](int i) {
        return i < static_cast<int>(clip.durations.size())
                   ? clip.durations[i]
                   : (clip.frames[i] ? clip.frames[i]->durationMs / 1000 : 0);
      };
      // Frames counted over every loop, so that each frame started since `before` fires.
      auto frameAt = [&](float t) -> long {
        // A clip that does not loop stays on its last frame. For a looping clip of three 0.1
        // second frames, t = 0.75 gives 2 loops and a rest of 0.15, which is frame 1, so the
        // result is 2 * 3 + 1 = 7.
        if (!clip.loop && t >= len) return n - 1;
        const long loops = clip.loop ? static_cast<long>(std::floor(t / len)) : 0;
        const float r = t - static_cast<float>(loops) * len;
        int i = 0;
        float acc = 0;
        while (i < n - 1 && r >= acc + dur(i)) acc += dur(i++);
        return loops * n + i;
      };
      // The frame at `before` is the one the last advance ended on, unless the state was
      // entered since.
      const long a =
          lastFrame_.valid && lastFrame_.time == before ? lastFrame_.frame : frameAt(before);
      const long b = frameAt(stateTime_);
      // Saved before any event fires, because an event that enters a state clears it and a later
      // write would undo that.
      lastFrame_ = {true, stateTime_, b};
      // Too many frames to replay: jump to the final one and fire no events for this advance.
      if (b - a > kMaxFramesPerAdvance) {
        frame_ = static_cast<int>(b % n);
        ApplySprite();
      } else {
        // Going from 4 to 7 in a three-frame clip shows and fires frames 2, 0 and 1 in turn.
        for (long g = a + 1; g <= b; ++g) {
          frame_ = static_cast<int>(g % n);
          ApplySprite();
          if (!FireFrameEvents(frame_)) return;
        }
      }
    }
  }
  // At most one transition per advance; "Any" transitions are checked first. The current state
  // is always the first of its name (entered by name), so names compare as state indices.
  const int current = StateIndex();
  const AnimTransition* take = nullptr;
  // Pass 0 looks at "Any" transitions and pass 1 at those leaving the current state. Within a pass
  // the first match in list order wins.
  for (int pass = 0; pass < 2 && !take; ++pass) {
    for (const AnimTransition& t : bound_->transitions) {
      if (t.toState == -2) Resolve(t);  // added after binding
      const bool any = t.fromAny;
      if ((pass == 0) != any) continue;
      // A name without a state (-1) is compared as a name: a state may have been added since.
      if (!any && (t.fromState >= 0 ? t.fromState != current : t.from != state_->name)) continue;
      if (any && !t.canTransitionToSelf &&
          (t.toState >= 0 ? t.toState == current : t.to == state_->name))
        continue;
      if (!t.hasExitTime && t.conditions.empty()) continue;  // would fire every frame
      // Time is not wrapped, so once the exit time is reached it stays reached and only the
      // conditions can hold the transition back.
      if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
      if (!ConditionsHold(t)) continue;
      take = &t;
      break;
    }
  }
  if (!take) return;
  const AnimState* to = take->toState >= 0 ? &bound_->states[static_cast<size_t>(take->toState)]
                                           : bound_->FindState(take->to);
  // With no target state nothing happens, and the triggers stay raised.
  if (!to) return;
  // Lowered before entering, since first-frame events may raise the same triggers again or destroy
  // this animator.
  ConsumeTriggers(*take);
  Enter(to);
}

void Animator::Describe() {
  // The cast picks the overload that takes a name, as SetTrigger alone would be ambiguous with the
  // one that takes an id.
  Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Method("Play", &Animator::Play)
      .Method("SetTrigger",
              static_cast<void (Animator::*)(const std::string&)>(&Animator::SetTrigger));
}

}  // namespace engine
