// The base of every behaviour attached to a scene object, with the engine's call points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/kinds.h"
#include "engine/core/memo_cast.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Collider;

// Call points, in the order the engine calls them over a component's life:
//   OnCreate (once, when its object first becomes active; inside the copy call for copies),
//   OnEnable / OnDisable (every enable or activation, every disable, deactivation or removal),
//   OnStart (once per lifetime, before the first OnUpdate; never inside a copy call),
//   OnFixedUpdate (every physics step), OnTriggerEnter/Stay/Exit (after each physics step),
//   OnUpdate (every frame), OnLateUpdate (after every frame's updates), OnGui (interface pass),
//   OnRemove (when the component or its object is removed).
// A kind overrides only the hooks it needs; hooks must be public overrides.
class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnRemove() {}
  virtual void OnBecameInvisible() {}
  virtual void OnGui() {}
  // Engine-side: the object's world transform (or an ancestor's) was written.
  virtual void OnTransformChanged() {}

  // The object this component is attached to (valid until the end of the frame it is removed).
  SceneObject* Owner() const { return owner_; }
  const KindInfo& Kind() const { return *kind_; }
  Handle GetHandle() const { return handle_; }
  bool Enabled() const { return enabled_; }
  // Enables or disables this component; runs OnEnable/OnDisable when its object is active.
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy, and not removed.
  bool IsActiveAndEnabled() const;
  bool IsRemoved() const { return removed_; }

  // Starts a timed routine owned by this component and runs it to its first wait at once.
  // Refused (empty handle, warning) when the object is inactive or removed.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine of this component; an empty or finished handle is ignored.
  void StopRoutine(RoutineHandle h);
  // Stops every routine this component started.
  void StopAllRoutines();

  // Calls the named method of this component after `delay` scaled seconds. Delayed calls fire
  // while the component is disabled or its object inactive, and die with the component.
  void Invoke(std::string_view method, float delay);
  void Invoke(std::string_view method, float delay, MethodArg arg);
  // Calls the named method after `first` seconds and then every `rate` seconds.
  void InvokeRepeating(std::string_view method, float first, float rate);
  // Cancels every delayed call of this component.
  void CancelInvoke();

  // Shorthands for the owner's look-ups.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  Component() = default;
  // Copies of a component start with fresh engine bookkeeping; the kind's fields are copied
  // by the kind's own copy constructor.
  Component(const Component& o) : enabled_(o.enabled_) {}

 private:
  friend class Engine;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  const KindInfo* kind_ = nullptr;
  Handle handle_;
  uint64_t seq_ = 0;  // creation sequence, for stable ordering within a priority
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // currently enabled and active (in the per-phase lists)
  bool removed_ = false;
  int32_t listPos_[4] = {-1, -1, -1, -1};
  uint32_t routineCount_ = 0;
  uint32_t invokeCount_ = 0;
};

template <class T>
KindInfo& KindOf() {
  static KindInfo* info = [] {
    static_assert(std::is_base_of_v<Component, T>, "component kinds derive from Component");
    auto* k = new KindInfo();
    k->name = typeid(T).name();
    k->type = &typeid(T);
    k->priority = detail::KindPriority<T>();
    uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) h |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnLateUpdate), void (Component::*)()>)
      h |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnFixedUpdate), void (Component::*)()>)
      h |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnGui), void (Component::*)()>) h |= kHookGui;
    if constexpr (!std::is_same_v<decltype(&T::OnTransformChanged), void (Component::*)()>)
      h |= kHookTransformChanged;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                  !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
      h |= kHookTriggers;
    k->hooks = h;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      k->factory = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
      k->clone = [](const Component& c) {
        return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
      };
    }
    return k;
  }();
  return *info;
}

template <>
KindInfo& KindOf<Component>();

namespace detail {
template <class P>
constexpr ArgType ArgTypeOf() {
  using D = std::remove_cvref_t<P>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgType::Bool;
  else if constexpr (std::is_enum_v<D>)
    return ArgType::Enum;
  else if constexpr (std::is_integral_v<D>)
    return ArgType::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgType::Float;
  else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
    return ArgType::String;
  else if constexpr (std::is_same_v<D, SceneObject*>)
    return ArgType::Object;
  else
    static_assert(sizeof(P) == 0, "unsupported method argument type");
}
// Converts a call argument to the parameter type P (numbers convert freely).
template <class P>
std::remove_cvref_t<P> ConvertArg(const MethodArg& a) {
  using D = std::remove_cvref_t<P>;
  auto num = [&]() -> double {
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* f = std::get_if<float>(&a)) return *f;
    return 0;
  };
  if constexpr (std::is_same_v<D, bool>)
    return num() != 0;
  else if constexpr (std::is_enum_v<D>)
    return static_cast<D>(static_cast<int>(num()));
  else if constexpr (std::is_arithmetic_v<D>)
    return static_cast<D>(num());
  else if constexpr (std::is_same_v<D, std::string>) {
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  } else if constexpr (std::is_same_v<D, std::string_view>) {
    auto* s = std::get_if<std::string>(&a);
    return s ? std::string_view(*s) : std::string_view();
  } else if constexpr (std::is_same_v<D, SceneObject*>) {
    auto* r = std::get_if<ObjectRef>(&a);
    return r ? r->Get() : nullptr;
  }
}
}  // namespace detail

namespace detail {
// Wraps a member function of T (const or not) taking at most one argument as a MethodInfo.
template <class T, class Fn, class... P>
MethodInfo MakeMethod(const char* name, Fn fn) {
  static_assert(sizeof...(P) <= 1, "methods callable by name take at most one argument");
  MethodInfo m;
  m.name = name;
  if constexpr (sizeof...(P) == 0) {
    m.call = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
  } else {
    m.arg = ArgTypeOf<P...>();
    m.call = [fn](Component& c, const MethodArg& a) {
      (static_cast<T&>(c).*fn)(ConvertArg<P...>(a));
    };
  }
  return m;
}
}  // namespace detail

template <class T>
template <class R, class... P>
KindBuilder<T>& KindBuilder<T>::Method(const char* name, R (T::*fn)(P...)) {
  info_.methods.push_back(detail::MakeMethod<T, decltype(fn), P...>(name, fn));
  return *this;
}

template <class T>
template <class R, class... P>
KindBuilder<T>& KindBuilder<T>::Method(const char* name, R (T::*fn)(P...) const) {
  info_.methods.push_back(detail::MakeMethod<T, decltype(fn), P...>(name, fn));
  return *this;
}

template <class T>
T* CastComponent(Component* c) {
  if (!c) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<T*>(c);
  } else {
    return MemoCast<T>(c);
  }
}

template <class T>
Component* AsComponent(T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<Component, T>) {
    return static_cast<Component*>(p);
  } else {
    return MemoCast<Component>(p);
  }
}

template <class T>
void Ref<T>::Assign(T* p) {
  if (!p) return;
  if constexpr (std::is_same_v<T, SceneObject>) {
    h_ = p->GetHandle();
  } else {
    Component* c = AsComponent<T>(p);
    if (c && !c->IsRemoved()) h_ = c->GetHandle();
  }
}

}  // namespace engine
