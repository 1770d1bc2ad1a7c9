// Scene objects: name, tag, layer, active flags, hierarchy, transform and components.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

enum class Space { World, Self };

// Where an object lives: in the current scene, kept across scene loads, or as a template that
// is only ever copied.
enum class ObjectScope : uint8_t { Scene, Persistent, Template };

class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  // --- identity ---
  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  // Physics layer index 0..31.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  Handle GetHandle() const { return handle_; }
  // Stable identity: for templates derived from their resource path, else unique per run.
  int InstanceId() const { return instanceId_; }
  void SetInstanceId(int id) { instanceId_ = id; }
  ObjectScope Scope() const { return scope_; }
  bool IsTemplate() const { return scope_ == ObjectScope::Template; }
  // True from the moment the object is removed (it is freed at the end of the frame).
  bool IsRemoved() const { return removed_; }
  uint64_t CreationSeq() const { return seq_; }

  // --- active flags ---
  bool ActiveSelf() const { return activeSelf_; }
  // Active itself and every ancestor active, and not a template or removed.
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  // Activates or deactivates; runs the enable/disable hooks of the affected subtree.
  void SetActive(bool active);

  // --- hierarchy ---
  SceneObject* Parent() const { return parent_; }
  SceneObject* Root();
  const std::vector<SceneObject*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneObject* Child(int i) const;
  // Child by name, or by a "a/b/c" path of names below this object; null when absent.
  SceneObject* Find(std::string_view path) const;
  // Re-parents (null: to the scene root). keepWorld keeps the world placement.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  bool IsChildOf(const SceneObject* ancestor) const;
  int SiblingIndex() const;

  // --- transform (positions in world units, angles in degrees) ---
  Vec3 LocalPosition() const { return localPos_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRot_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return localRot_.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }
  Vec3 Position() const {
    RefreshWorld();
    return worldPos_;
  }
  void SetPosition(Vec3 p);
  Quat Rotation() const {
    RefreshWorld();
    return worldRot_;
  }
  void SetRotation(Quat q);
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  // Product of the local scales up to the root (signs included).
  Vec3 LossyScale() const {
    RefreshWorld();
    return worldScale_;
  }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
  // Turns the object so that its right axis points along `dir`.
  void SetRight(Vec3 dir);
  // Moves by `d` in world axes or in the object's own (rotated) axes.
  void Translate(Vec3 d, Space space = Space::Self);
  void Rotate(Vec3 eulerDeg, Space space = Space::Self);
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
  Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }
  void SetPositionAndRotation(Vec3 p, Quat q);
  // Changes with every write to the world placement of this object (its own or an ancestor's)
  // and differs between objects, so that values computed from the placement can be kept while
  // it stays the same.
  uint64_t TransformStamp() const { return transformStamp_; }

  // --- components ---
  // Adds a component; its OnCreate/OnEnable run at once when the object is active.
  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::unique_ptr<T>(new T(std::forward<A>(args)...));
    T* raw = c.get();
    Attach(std::move(c), KindOf<T>());
    return raw;
  }
  // Adds a component of a registered kind by name; null for unknown kinds.
  Component* AddComponent(std::string_view kindName);
  // First component of kind or interface T in component order, or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->removed_)
        if (T* t = MemoCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->removed_)
        if (T* t = MemoCast<T>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scope_ != ObjectScope::Template) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* ch : children_)
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Removes one component at once (hooks run; memory freed at the end of the frame).
  void RemoveComponent(Component* c);

  // Calls the no-argument method `method` on every component of this object and its ancestors
  // that has one; returns how many were called.
  int SendMessageUpwards(std::string_view method);
  int SendMessage(std::string_view method, const MethodArg& arg = {});

 private:
  friend class Engine;
  SceneObject() = default;
  void Attach(std::unique_ptr<Component> c, const KindInfo& kind);
  void MarkTransformDirty();
  void RefreshWorld() const {
    if (worldDirty_) ComputeWorld();
  }
  void ComputeWorld() const;
  Vec3 InverseLocal(Vec3 p) const;
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && scope_ != ObjectScope::Template) return;
    for (auto& c : components_)
      if (!c->removed_)
        if (T* t = MemoCast<T>(c.get())) out.push_back(t);
    for (SceneObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int instanceId_ = 0;
  Handle handle_;
  uint64_t seq_ = 0;
  ObjectScope scope_ = ObjectScope::Scene;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool removed_ = false;
  bool freed_ = false;
  uint32_t transformListeners_ = 0;  // components of this object that want transform writes
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPos_;
  Quat localRot_;
  Vec3 localScale_{1, 1, 1};
  static uint64_t NextTransformStamp();
  uint64_t transformStamp_ = NextTransformStamp();
  // Cached world placement.
  mutable bool worldDirty_ = true;
  mutable Vec3 worldPos_;
  mutable Quat worldRot_;
  mutable Vec3 worldScale_{1, 1, 1};
  mutable float worldM_[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};  // rotation * scale, column-major
};

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
