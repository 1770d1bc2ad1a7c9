// The engine: owns the scene objects and runs the frame loop, routines, delayed calls, time and
// scene loading. One engine exists at a time; Engine::Get() reaches it from anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"

namespace engine {

// Points in the frame where engine modules (physics, animation, drawing) plug in.
enum class Phase {
  FrameStart,     // before anything else of the frame (input is already polled)
  PhysicsStep,    // once per fixed step, after every OnFixedUpdate
  AfterRoutines,  // after routines and delayed calls (the animator runs here)
  Render,         // after every OnLateUpdate
  FrameEnd,       // after end-of-frame waits and removals
  Count
};

namespace detail {
size_t NextServiceId();
template <class S>
size_t ServiceId() {
  static const size_t id = NextServiceId();
  return id;
}
}  // namespace detail

struct EngineSettings {
  std::string dataDir;  // preference store folder; empty: the user's data directory
  bool loadPrefs = true;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine in use; only valid while one exists.
  static Engine& Get();
  static bool Exists();

  // --- services: state a module keeps per engine (input, screen, layers, the log switch) ---
  // This engine's instance of S, made on first use from StartValues<S>() and gone with the
  // engine, so that a fresh engine starts clean.
  template <class S>
  S& Service();
  // The current engine's instance of S; while no engine exists, StartValues<S>().
  template <class S>
  static S& CurrentService() {
    return current_ ? current_->Service<S>() : StartValues<S>();
  }
  // The values every new engine's S starts from: set before any engine exists (a front end's
  // or a tool's start-up) they carry into the engines made afterwards.
  template <class S>
  static S& StartValues() {
    static S start;
    return start;
  }

  // --- objects ---
  // Creates an empty, active scene object (under `parent` if given).
  SceneObject* CreateObject(std::string name = "Object", SceneObject* parent = nullptr);
  // Creates an empty template object (never active; only copied).
  SceneObject* CreateTemplate(std::string name);
  // Copies an object tree (a template or a live object in its current state) into the scene.
  // References into the copied tree are remapped to the copy; others are kept. Creation hooks
  // of the copy run inside this call when the copy is active.
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                           SceneObject* parent = nullptr);
  // Copies the object of a component and returns the matching component of the copy.
  template <class T>
  T* Instantiate(const T& original, Vec3 position, Quat rotation, SceneObject* parent = nullptr) {
    const Component* c = AsComponent<T>(const_cast<T*>(&original));
    SceneObject* copy = Instantiate(*c->Owner(), position, rotation, parent);
    return CastComponent<T>(MatchingComponent(*c, *copy));
  }
  // Removes an object and its subtree: absent at once, hooks run now, freed at frame end.
  void Remove(SceneObject* obj);
  // Removes an object after `delay` scaled seconds.
  void Remove(SceneObject* obj, float delay);
  // Keeps a root object (and its subtree) across scene loads.
  void KeepAcrossLoads(SceneObject* obj);

  // Defers creation hooks of everything created until EndBatch, then runs them sorted by kind
  // priority (used when building a scene or a large tree). Batches nest.
  void BeginBatch();
  void EndBatch();

  // --- look-ups among active scene objects, in creation order ---
  template <class T>
  T* FindFirst() const {
    for (SceneObject* o : objects_)
      if (o->activeInHierarchy_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll() const {
    std::vector<T*> out;
    for (SceneObject* o : objects_)
      if (o->activeInHierarchy_)
        for (auto& c : o->components_)
          if (!c->removed_)
            if (T* t = MemoCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // First active object with this name, or null.
  SceneObject* FindObject(std::string_view name) const;
  // Every object (including inactive ones and templates) in creation order.
  const std::vector<SceneObject*>& AllObjects() const { return objects_; }

  // --- systems and the frame ---
  // Adds a module callback at a point of the frame; returns an id for RemoveSystem.
  int AddSystem(Phase phase, std::function<void()> fn);
  void RemoveSystem(int id);
  // Runs one frame of `realDt` real seconds: fixed steps, updates, routines, delayed calls,
  // late updates, drawing, end-of-frame work, removals, scene switches, preference flush.
  void Frame(double realDt);
  // Runs `n` frames of 1/60 s each (headless and tests).
  void StepFrames(int n, double dt = 1.0 / 60.0);

  TimeState& Time() { return time_; }
  const TimeState& Time() const { return time_; }
  Prefs& Preferences() { return *prefs_; }
  SceneManager& Scenes() { return *scenes_; }

  // Component-facing services (used through Component).
  RoutineHandle StartRoutine(Component& owner, Routine r);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines(Component& owner);
  bool RoutineRunning(RoutineHandle h) const;
  void Invoke(Component& c, std::string_view method, float delay, float rate, MethodArg arg);
  void CancelInvoke(Component& c);

  // Engine internals used by SceneObject and Component.
  void OnComponentAttached(Component& c);
  void OnEnabledChanged(Component& c);
  void OnActiveChanged(SceneObject& obj);
  void RemoveComponent(Component& c);
  void NotifyTransformChanged(SceneObject& obj);
  // Frees removed objects now (normally at the end of the frame).
  void FlushRemovals();
  // Number of routines currently waiting (for tests and benchmarks).
  size_t RoutineCount() const;

 private:
  friend class SceneManager;
  struct RoutineRec;
  struct InvokeRec;
  struct HookList {
    std::vector<Component*> items;
    bool dirty = false;
  };
  static constexpr int kHookLists = 4;  // update, late update, fixed update, gui

  SceneObject* NewObject(std::string name, ObjectScope scope);
  SceneObject* CopyTree(const SceneObject& src, SceneObject* parent, CopyRemap& remap,
                        std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);
  Component* MatchingComponent(const Component& original, const SceneObject& copyRoot) const;
  void Activate(SceneObject& root);
  void Deactivate(SceneObject& root, bool removing);
  void RunCreation(std::vector<Component*>& comps);
  void MakeLive(Component& c);
  void MakeDead(Component& c);
  void RemoveTree(SceneObject& obj);
  void RunHookList(int list, void (Component::*fn)());
  void RunPendingStarts();
  void ResumeRoutines(bool endOfFrame);
  void FireInvokes();
  void RunSystems(Phase p);
  void ProcessDelayedRemovals();

  static inline Engine* current_ = nullptr;
  // Declared first so that the services and the handle tables outlive every object the
  // engine tears down.
  std::vector<std::shared_ptr<void>> services_;
  std::unique_ptr<HandleTables> handles_;
  EngineSettings settings_;
  TimeState time_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<SceneObject*> objects_;  // creation order; owned (freed in FlushRemovals)
  std::vector<SceneObject*> removed_;  // removed, waiting to be freed
  std::vector<Component*> removedComponents_;
  std::vector<Component*> pendingStarts_;
  std::vector<Component*> batchCreation_;
  int batchDepth_ = 0;
  HookList hooks_[kHookLists];
  std::vector<RoutineRec> routines_;
  std::vector<uint32_t> freeRoutines_;
  size_t liveRoutines_ = 0;
  std::vector<InvokeRec> invokes_;
  struct DelayedRemoval {
    ObjectRef obj;
    double at;
  };
  std::vector<DelayedRemoval> delayedRemovals_;
  struct System {
    int id;
    std::function<void()> fn;
  };
  std::vector<System> systems_[static_cast<int>(Phase::Count)];
  int nextSystemId_ = 1;
  uint64_t nextSeq_ = 1;
  int nextInstanceId_ = -1;
  bool inEndOfFrame_ = false;
};

template <class S>
S& Engine::Service() {
  const size_t id = detail::ServiceId<S>();
  if (id >= services_.size()) services_.resize(id + 1);
  std::shared_ptr<void>& slot = services_[id];
  if (!slot) slot = std::make_shared<S>(StartValues<S>());
  return *static_cast<S*>(slot.get());
}

// Shorthands for game code.
inline SceneObject* Instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
  return Engine::Get().Instantiate(original, position, rotation);
}
inline void Remove(SceneObject* obj) {
  Engine::Get().Remove(obj);
}
inline void Remove(SceneObject* obj, float delay) {
  Engine::Get().Remove(obj, delay);
}
template <class T>
T* FindFirst() {
  return Engine::Get().FindFirst<T>();
}
template <class T>
std::vector<T*> FindAll() {
  return Engine::Get().FindAll<T>();
}

}  // namespace engine
