/*
 * Creates and removes scene objects, switches their components on and off and calls their hooks in
 * a set order each frame. Activation collects the components of a tree for RunCreation, which
 * calls OnCreate and OnEnable. MakeLive enters a component in the per-phase lists and queues its
 * OnStart; MakeDead takes it out of those lists. Removal has two stages: hooks run at once, but
 * memory is freed only in FlushRemovals, so raw pointers held by a running loop stay valid until
 * then. Frame drives all of this.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>

#include "engine/core/detail/engine_internal.h"
#include "engine/core/log.h"

namespace engine {

namespace detail {
size_t NextServiceId() {
  static size_t next = 0;
  return next++;
}
}  // namespace detail

// The handle tables are put in use before the SceneManager is built, since NewObject allocates
// from them. With loadPrefs off, prefs_ still exists but no file is opened.
Engine::Engine(EngineSettings settings) : settings_(std::move(settings)) {
  current_ = this;
  handles_ = std::make_unique<HandleTables>();
  detail::UseHandleTables(handles_.get());
  prefs_ = std::make_unique<Prefs>();
  if (settings_.loadPrefs) {
    std::string dir = settings_.dataDir.empty() ? Prefs::DefaultDir() : settings_.dataDir;
    prefs_->Open(dir + "/prefs.json");
  }
  scenes_ = std::make_unique<SceneManager>(*this);
}

// Removal hooks may create new objects, so the sweep repeats until it finds no root, at most four
// times.
Engine::~Engine() {
  // Every object goes, templates and kept objects included, with their hooks.
  for (int pass = 0; pass < 4; ++pass) {
    bool any = false;
    std::vector<SceneObject*> roots;
    for (SceneObject* o : objects_)
      if (!o->removed_ && !o->parent_) roots.push_back(o);
    for (SceneObject* r : roots) {
      Remove(r);
      any = true;
    }
    FlushRemovals();
    if (!any) break;
  }
  for (auto& r : routines_)
    if (r.coro) r.coro.destroy();
  routines_.clear();
  prefs_->Flush();
  // A newer engine may have taken over current_; then its pointer and tables are left alone.
  if (current_ == this) {
    current_ = nullptr;
    detail::UseHandleTables(nullptr);
  }
}

Engine& Engine::Get() {
  assert(current_ && "no engine exists");
  return *current_;
}

bool Engine::Exists() {
  return current_ != nullptr;
}

SceneObject* Engine::NewObject(std::string name, ObjectScope scope) {
  auto* o = new SceneObject();
  o->name_ = std::move(name);
  o->scope_ = scope;
  o->seq_ = nextSeq_++;
  o->instanceId_ = nextInstanceId_--;
  o->handle_ = ObjectTable().Allocate();
  ObjectTable().Set(o->handle_, o);
  objects_.push_back(o);
  return o;
}

// A child takes its parent's scope, so one created under a template is part of the template and
// stays inactive.
SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  SceneObject* o = NewObject(std::move(name), parent ? parent->scope_ : ObjectScope::Scene);
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  OnActiveChanged(*o);
  return o;
}

SceneObject* Engine::CreateTemplate(std::string name) {
  return NewObject(std::move(name), ObjectScope::Template);
}

void Engine::KeepAcrossLoads(SceneObject* obj) {
  if (!obj || obj->removed_ || obj->IsTemplate()) return;
  obj = obj->Root();
  std::vector<SceneObject*> stack{obj};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->scope_ = ObjectScope::Persistent;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
}

SceneObject* Engine::FindObject(std::string_view name) const {
  for (SceneObject* o : objects_)
    if (o->activeInHierarchy_ && o->name_ == name) return o;
  return nullptr;
}

// --- activation ---

static bool ShouldBeActive(const SceneObject& o) {
  return o.ActiveSelf() && !o.IsRemoved() && !o.IsTemplate() &&
         (!o.Parent() || o.Parent()->ActiveInHierarchy());
}

void Engine::OnActiveChanged(SceneObject& obj) {
  bool should = ShouldBeActive(obj);
  if (should && !obj.activeInHierarchy_)
    Activate(obj);
  else if (!should && obj.activeInHierarchy_)
    Deactivate(obj, false);
}

// Sets the flags of the whole subtree before a hook runs, so hooks see a consistent tree. Parents
// come before children, and siblings keep their order: children are pushed in reverse, so for A
// and B the stack yields A with its subtree, then B. A child that is switched off ends the walk of
// its branch.
void Engine::Activate(SceneObject& root) {
  std::vector<Component*> comps;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!ShouldBeActive(*o) || o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = true;
    for (auto& c : o->components_)
      if (!c->removed_) comps.push_back(c.get());
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  if (batchDepth_ > 0) {
    batchCreation_.insert(batchCreation_.end(), comps.begin(), comps.end());
  } else {
    RunCreation(comps);
  }
}

// Each component gets OnCreate and then OnEnable before the next one is touched. Lower priority
// goes first, and the stable sort keeps the collected order among equals: priorities 5, 0, 5 run
// as the second, first, third.
void Engine::RunCreation(std::vector<Component*>& comps) {
  std::stable_sort(comps.begin(), comps.end(), [](Component* a, Component* b) {
    return a->kind_->priority < b->kind_->priority;
  });
  for (Component* c : comps) {
    if (c->removed_ || !c->owner_->activeInHierarchy_) continue;
    if (!c->created_) {
      // Set before the call, so that a hook which toggles its own object cannot trigger OnCreate
      // again.
      c->created_ = true;
      c->OnCreate();
      if (c->removed_ || !c->owner_->activeInHierarchy_) continue;
    }
    if (c->enabled_ && !c->live_) {
      MakeLive(*c);
      c->OnEnable();
    }
  }
}

// All flags are cleared first and the hooks run afterwards, so an OnDisable sees the whole subtree
// inactive.
void Engine::Deactivate(SceneObject& root, bool removing) {
  (void)removing;
  std::vector<SceneObject*> nodes;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!o->activeInHierarchy_) continue;
    o->activeInHierarchy_ = false;
    nodes.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (SceneObject* o : nodes) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->live_) {
        MakeDead(*c);
        c->OnDisable();
      }
      // Deactivating the object stops routines even of disabled components; disabling just a
      // component, in OnEnabledChanged, leaves them running.
      if (c->routineCount_ > 0) StopAllRoutines(*c);
    }
  }
}

void Engine::OnComponentAttached(Component& c) {
  c.seq_ = nextSeq_++;
  SceneObject* o = c.owner_;
  if (!o->activeInHierarchy_) return;
  if (batchDepth_ > 0) {
    batchCreation_.push_back(&c);
  } else {
    std::vector<Component*> one{&c};
    RunCreation(one);
  }
}

void Engine::OnEnabledChanged(Component& c) {
  if (c.removed_ || !c.owner_->activeInHierarchy_) return;
  if (!c.created_) return;  // creation (pending in a batch) will enable it
  if (c.enabled_ && !c.live_) {
    MakeLive(c);
    c.OnEnable();
  } else if (!c.enabled_ && c.live_) {
    MakeDead(c);
    c.OnDisable();
  }
}

void Engine::BeginBatch() {
  ++batchDepth_;
}

void Engine::EndBatch() {
  // Only the outermost EndBatch runs the hooks, and one without a BeginBatch is ignored.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Component*> comps;
  // Swapped out because creation hooks may open batches of their own and fill batchCreation_
  // again.
  comps.swap(batchCreation_);
  RunCreation(comps);
}

// --- per-phase lists ---

static constexpr uint32_t kListHooks[4] = {kHookUpdate, kHookLateUpdate, kHookFixedUpdate,
                                           kHookGui};

void Engine::MakeLive(Component& c) {
  c.live_ = true;
  for (int i = 0; i < kHookLists; ++i) {
    if (!(c.kind_->hooks & kListHooks[i])) continue;
    HookList& l = hooks_[i];
    c.listPos_[i] = static_cast<int32_t>(l.items.size());
    l.items.push_back(&c);
    l.dirty = true;
  }
  // OnStart comes once in a component's life. startQueued_ prevents a second entry when the
  // component is disabled and enabled again before the queue is run.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

// The slot is nulled, not erased, so a RunHookList loop in progress keeps its indices; the next
// pass over the list compacts it.
void Engine::MakeDead(Component& c) {
  c.live_ = false;
  for (int i = 0; i < kHookLists; ++i) {
    if (c.listPos_[i] < 0) continue;
    hooks_[i].items[c.listPos_[i]] = nullptr;
    hooks_[i].dirty = true;
    c.listPos_[i] = -1;
  }
}

void Engine::RunHookList(int list, void (Component::*fn)()) {
  HookList& l = hooks_[list];
  if (l.dirty) {
    l.items.erase(std::remove(l.items.begin(), l.items.end(), nullptr), l.items.end());
    std::stable_sort(l.items.begin(), l.items.end(), [](Component* a, Component* b) {
      if (a->kind_->priority != b->kind_->priority) return a->kind_->priority < b->kind_->priority;
      return a->seq_ < b->seq_;
    });
    for (size_t i = 0; i < l.items.size(); ++i)
      l.items[i]->listPos_[list] = static_cast<int32_t>(i);
    l.dirty = false;
  }
  // Index loop: components may be added (appended) or removed (nulled) during the pass.
  for (size_t i = 0; i < l.items.size(); ++i) {
    Component* c = l.items[i];
    // A component that first went live during this pass is in the list but has had no OnStart yet,
    // so it waits.
    if (c && c->started_) (c->*fn)();
  }
}

void Engine::RunPendingStarts() {
  // OnStart may bring more components to life, so batches are taken until the queue stays empty.
  // Priority therefore orders starts within a batch, not across batches.
  while (!pendingStarts_.empty()) {
    std::vector<Component*> batch;
    batch.swap(pendingStarts_);
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
      return a->kind_->priority < b->kind_->priority;
    });
    for (Component* c : batch) {
      // Cleared even when the start is skipped, so that a component disabled meanwhile is queued
      // again when it next goes live.
      c->startQueued_ = false;
      if (c->removed_ || c->started_ || !c->live_) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
}

int Engine::AddSystem(Phase phase, std::function<void()> fn) {
  int id = nextSystemId_++;
  systems_[static_cast<int>(phase)].push_back({id, std::move(fn)});
  return id;
}

void Engine::RemoveSystem(int id) {
  for (auto& list : systems_)
    list.erase(
        std::remove_if(list.begin(), list.end(), [id](const System& s) { return s.id == id; }),
        list.end());
}

void Engine::RunSystems(Phase p) {
  auto& list = systems_[static_cast<int>(p)];
  for (size_t i = 0; i < list.size(); ++i) list[i].fn();
}

// --- the frame ---

void Engine::Frame(double realDt) {
  if (realDt < 0) realDt = 0;
  TimeState& t = time_;
  t.unscaledDeltaTime = static_cast<float>(realDt);
  t.realTime += realDt;
  // With a maximum of 0.25 and a timeScale of 2, a frame of 1 s gives a dt of 0.5, while realTime
  // still advances by the full second.
  double dt = std::min<double>(realDt, t.maximumDeltaTime) * t.timeScale;
  t.deltaTime = static_cast<float>(dt);
  t.time += dt;
  ++t.frameCount;

  RunSystems(Phase::FrameStart);
  RunPendingStarts();

  t.fixedAccumulator += dt;
  const double step = t.fixedDeltaTime;
  int steps = 0;
  // With a step of 0.02 and a dt of 0.05, two fixed steps run and 0.01 stays for the next frame.
  // The 1e-9 lets a step run when rounding leaves the sum a hair short.
  while (t.fixedAccumulator + 1e-9 >= step && step > 0) {
    // A backlog of 0.25 at a step of 0.02 runs eight steps, 0.16, and loses the other 0.09, so
    // fixedTime falls behind time.
    if (steps == 8) {  // a frame far too long: drop the rest instead of spiralling
      t.fixedAccumulator = 0;
      break;
    }
    t.fixedAccumulator -= step;
    t.inFixedStep = true;
    t.deltaTime = static_cast<float>(step);
    t.fixedTime += step;
    RunHookList(2, &Component::OnFixedUpdate);
    RunSystems(Phase::PhysicsStep);
    t.inFixedStep = false;
    t.deltaTime = static_cast<float>(dt);
    ++steps;
    RunPendingStarts();
  }

  RunPendingStarts();
  RunHookList(0, &Component::OnUpdate);
  ResumeRoutines(false);
  FireInvokes();
  ProcessDelayedRemovals();
  RunSystems(Phase::AfterRoutines);
  RunHookList(1, &Component::OnLateUpdate);
  RunSystems(Phase::Render);
  RunHookList(3, &Component::OnGui);
  // Read by StartRoutine, so that a routine started during this pass and waiting for the end of
  // the frame waits for the next frame's.
  inEndOfFrame_ = true;
  ResumeRoutines(true);
  inEndOfFrame_ = false;
  FlushRemovals();
  scenes_->EndOfFrame();
  RunSystems(Phase::FrameEnd);
  if (prefs_->Dirty()) prefs_->Flush();
}

void Engine::StepFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

// --- removal ---

void Engine::Remove(SceneObject* obj) {
  if (!obj || obj->removed_) return;
  RemoveTree(*obj);
}

void Engine::Remove(SceneObject* obj, float delay) {
  if (!obj || obj->removed_) return;
  if (delay <= 0) return Remove(obj);
  // The time is scaled, so the delay stands still while timeScale is 0. The entry holds a
  // reference, which lets ProcessDelayedRemovals drop it if the object has gone by then.
  delayedRemovals_.push_back({obj, time_.time + delay});
}

void Engine::ProcessDelayedRemovals() {
  if (delayedRemovals_.empty()) return;
  // Collected first, since Remove runs hooks that may add delayed removals while remove_if is
  // still moving entries.
  std::vector<SceneObject*> due;
  auto it = std::remove_if(delayedRemovals_.begin(), delayedRemovals_.end(),
                           [&](const DelayedRemoval& d) {
                             SceneObject* o = d.obj.Get();
                             if (!o) return true;
                             if (d.at <= time_.time) {
                               due.push_back(o);
                               return true;
                             }
                             return false;
                           });
  delayedRemovals_.erase(it, delayedRemovals_.end());
  for (SceneObject* o : due) Remove(o);
}

// Works in three steps: handles are released for the subtree, then OnDisable runs, then OnRemove
// for components that were created. The memory stays valid for these hooks and for callers until
// FlushRemovals.
void Engine::RemoveTree(SceneObject& root) {
  // Absent at once: handles of the whole subtree read null from here on.
  std::vector<SceneObject*> nodes;
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    // A child removed earlier stays in children_ until the flush; its hooks have already run.
    if (o->removed_) continue;
    nodes.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  for (SceneObject* o : nodes) {
    o->removed_ = true;
    ObjectTable().Release(o->handle_);
    for (auto& c : o->components_) {
      if (c->removed_) continue;
      ComponentTable().Release(c->handle_);
    }
  }
  if (root.activeInHierarchy_) Deactivate(root, true);
  for (SceneObject* o : nodes) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->removed_) continue;
      c->removed_ = true;
      if (c->routineCount_ > 0) StopAllRoutines(*c);
      if (c->invokeCount_ > 0) CancelInvoke(*c);
      if (c->created_) c->OnRemove();
    }
  }
  removed_.push_back(&root);
}

void Engine::RemoveComponent(Component& c) {
  if (c.removed_) return;
  ComponentTable().Release(c.handle_);
  if (c.live_) {
    MakeDead(c);
    c.OnDisable();
  }
  c.removed_ = true;
  if (c.routineCount_ > 0) StopAllRoutines(c);
  if (c.invokeCount_ > 0) CancelInvoke(c);
  if (c.created_) c.OnRemove();
  removedComponents_.push_back(&c);
}

void Engine::FlushRemovals() {
  if (removed_.empty() && removedComponents_.empty()) return;
  auto purge = [](std::vector<Component*>& v) {
    v.erase(std::remove_if(v.begin(), v.end(), [](Component* c) { return c->removed_; }), v.end());
  };
  // These queues hold raw pointers and must drop removed components before the memory goes.
  purge(pendingStarts_);
  purge(batchCreation_);
  // Single components first (their objects may stay).
  std::vector<Component*> comps;
  comps.swap(removedComponents_);
  for (Component* c : comps) {
    SceneObject* o = c->owner_;
    if (o->removed_) continue;  // freed with its object below
    if (c->kind_->hooks & kHookTransformChanged) --o->transformListeners_;
    auto& v = o->components_;
    v.erase(std::remove_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; }), v.end());
  }
  std::vector<SceneObject*> roots;
  roots.swap(removed_);
  std::vector<SceneObject*> all;
  for (SceneObject* r : roots) {
    if (r->freed_) continue;
    if (r->parent_ && !r->parent_->removed_) {
      auto& c = r->parent_->children_;
      c.erase(std::remove(c.begin(), c.end(), r), c.end());
    } else if (r->parent_ && r->parent_->removed_) {
      // Its parent is going too and frees it with itself.
      auto& c = r->parent_->children_;
      if (std::find(c.begin(), c.end(), r) != c.end()) continue;
    }
    std::vector<SceneObject*> stack{r};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      if (o->freed_) continue;
      // Deletion waits until the last root is walked, because later roots are still read through
      // freed_ and parent_.
      o->freed_ = true;
      all.push_back(o);
      for (SceneObject* ch : o->children_) stack.push_back(ch);
    }
  }
  if (all.empty()) return;
  objects_.erase(
      std::remove_if(objects_.begin(), objects_.end(), [](SceneObject* o) { return o->freed_; }),
      objects_.end());
  for (SceneObject* o : all) delete o;
}

// Disabled components are told too: only removed_ and the hook bit are checked.
void Engine::NotifyTransformChanged(SceneObject& obj) {
  for (size_t i = 0; i < obj.components_.size(); ++i) {
    Component* c = obj.components_[i].get();
    if (!c->removed_ && (c->kind_->hooks & kHookTransformChanged)) c->OnTransformChanged();
  }
}

}  // namespace engine
