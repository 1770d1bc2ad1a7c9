// Weak, generation-checked handles to scene objects and components.
//
// A handle reads as absent the moment its target is removed, even though the target's memory
// lives on until the end of the frame. References between objects are always kept as `Ref<T>`,
// never as raw pointers across frames.
#pragma once

#include <cstdint>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/check.h"

namespace engine {

class SceneObject;
class Component;

struct Handle {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 is the null handle
  constexpr bool IsNull() const { return gen == 0; }
  constexpr bool operator==(const Handle&) const = default;
};

namespace detail {
// Generations are unique in the process (until they wrap after four billion): a handle of an
// engine that is gone never matches a slot of a later engine's table.
uint32_t NextGeneration();
}  // namespace detail

// A table of slots with generations; a released slot gets a new generation so that old handles
// to it read as absent.
template <class T>
class SlotTable {
 public:
  // Reserves a slot whose target is set later with Set(); callable at any time.
  Handle Allocate() {
    uint32_t idx;
    if (!free_.empty()) {
      idx = free_.back();
      free_.pop_back();
    } else {
      idx = static_cast<uint32_t>(slots_.size());
      slots_.push_back({nullptr, detail::NextGeneration()});
    }
    return {idx, slots_[idx].gen};
  }
  // Points a reserved slot at its target.
  void Set(Handle h, T* p) {
    if (BP_CHECK(h.index < slots_.size() && slots_[h.index].gen == h.gen,
                 "a slot is set through the handle Allocate gave"))
      slots_[h.index].ptr = p;
  }
  // Makes every handle to this slot absent and frees the slot for reuse.
  void Release(Handle h) {
    if (!BP_CHECK(h.index < slots_.size() && slots_[h.index].gen == h.gen,
                  "a slot is released once, through its live handle"))
      return;
    Slot& s = slots_[h.index];
    s.ptr = nullptr;
    s.gen = detail::NextGeneration();
    free_.push_back(h.index);
  }
  // The live target of a handle, or null.
  T* Get(Handle h) const {
    if (h.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[h.index];
    return s.gen == h.gen ? s.ptr : nullptr;
  }

 private:
  struct Slot {
    T* ptr;
    uint32_t gen;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

// The two tables behind every handle: the current engine's (an empty pair while no engine
// exists, so that every handle then reads as absent).
SlotTable<SceneObject>& ObjectTable();
SlotTable<Component>& ComponentTable();
struct HandleTables {
  SlotTable<SceneObject> objects;
  SlotTable<Component> components;
};
namespace detail {
// Makes `tables` the ones behind every handle (null: the empty pair). The engine calls it.
void UseHandleTables(HandleTables* tables);
}  // namespace detail

// While an object tree is being copied, references that point into the copied tree are
// redirected to the copy. The copy machinery installs one of these for the duration.
struct CopyRemap {
  static uint64_t Key(Handle h) { return (uint64_t{h.gen} << 32) | h.index; }
  std::unordered_map<uint64_t, Handle> objects;     // by original handle
  std::unordered_map<uint64_t, Handle> components;  // by original handle
  Handle MapObject(Handle h) const;
  Handle MapComponent(Handle h) const;
};
// The remap in force on this thread, or null outside a copy.
const CopyRemap* ActiveCopyRemap();
void SetActiveCopyRemap(const CopyRemap* remap);

// Upcast/downcast between Component and any component kind or interface.
template <class T>
T* CastComponent(Component* c);
template <class T>
Component* AsComponent(T* p);

// A weak reference to a scene object (T = SceneObject) or to a component of kind or
// interface T. Copy-constructing a Ref inside a tree copy remaps it into the copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Assign(p); }
  Ref(const Ref& o) : h_(Remapped(o.h_)) {}
  Ref& operator=(const Ref& o) = default;
  Ref& operator=(T* p) {
    h_ = {};
    Assign(p);
    return *this;
  }
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& o)
      : Ref(o.Get()) {}

  // The target if it is still there, else null.
  T* Get() const {
    if (h_.IsNull()) return nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return ObjectTable().Get(h_);
    } else {
      return CastComponent<T>(ComponentTable().Get(h_));
    }
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  bool operator==(const T* p) const { return Get() == p; }
  Handle GetHandle() const { return h_; }
  static Ref FromHandle(Handle h) {
    Ref r;
    r.h_ = h;
    return r;
  }

 private:
  void Assign(T* p);
  static Handle Remapped(Handle h) {
    const CopyRemap* m = ActiveCopyRemap();
    if (!m || h.IsNull()) return h;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return m->MapObject(h);
    } else {
      return m->MapComponent(h);
    }
  }
  Handle h_;
};

using ObjectRef = Ref<SceneObject>;

}  // namespace engine
