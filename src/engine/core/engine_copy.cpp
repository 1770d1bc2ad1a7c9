// Copying object trees: templates and live objects in their current state.
#include <algorithm>

#include "engine/core/detail/engine_internal.h"
#include "engine/core/log.h"

namespace engine {

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
  return Instantiate(original, original.Position(), original.Rotation(), parent);
}

// position and rotation are in world space. The build sits inside a batch, so no creation hook
// runs before the tree is complete and placed; with an outer batch open, the hooks wait for that
// one to end.
SceneObject* Engine::Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                                 SceneObject* parent) {
  if (original.removed_) return nullptr;
  // A parent that is removed or a template is dropped, and the copy becomes a root object.
  if (parent && (parent->removed_ || parent->IsTemplate())) parent = nullptr;
  BeginBatch();
  CopyRemap remap;
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  // Pass 1: the object skeleton and a handle for every component, so that references in any
  // direction inside the tree can be remapped while components are copied.
  SceneObject* root = CopyTree(original, nullptr, remap, pairs);
  for (auto& [src, dst] : pairs)
    for (auto& c : src->components_)
      if (!c->removed_) remap.components[CopyRemap::Key(c->handle_)] = ComponentTable().Allocate();
  // Pass 2: the components, through each kind's copy constructor, with the remap in force.
  SetActiveCopyRemap(&remap);
  for (auto& [src, dst] : pairs) {
    for (auto& c : src->components_) {
      if (c->removed_) continue;
      Handle h = remap.components[CopyRemap::Key(c->handle_)];
      if (!c->kind_->clone) {
        log::Error("Cannot copy component " + c->kind_->name + " of " + src->name_ +
                   ": the kind cannot be copied");
        // Pass 1 already allocated this handle; with no component behind it, it is given back.
        ComponentTable().Release(h);
        continue;
      }
      std::unique_ptr<Component> copy = c->kind_->clone(*c);
      copy->handle_ = h;
      Component* raw = copy.get();
      raw->owner_ = dst;
      raw->kind_ = c->kind_;
      raw->seq_ = nextSeq_++;
      ComponentTable().Set(h, raw);
      if (raw->kind_->hooks & kHookTransformChanged) ++dst->transformListeners_;
      dst->components_.push_back(std::move(copy));
    }
  }
  // Taken down before creation hooks run, so that references copied later are not redirected by
  // this map, which is a local.
  SetActiveCopyRemap(nullptr);
  // Place the root, then attach it; activation (and creation) follows.
  root->localPos_ = position;
  root->localRot_ = rotation.Normalized();
  root->localScale_ = original.localScale_;
  if (parent) {
    Vec3 wp = position;
    Quat wr = rotation;
    root->parent_ = parent;
    parent->children_.push_back(root);
    root->scope_ = parent->scope_;
    // Under an unrotated, unscaled parent at x = 10, a position of x = 12 becomes a local x of 2.
    root->localPos_ = parent->InverseTransformPoint(wp);
    root->localRot_ = (parent->Rotation().Inverse() * wr).Normalized();
  }
  root->MarkTransformDirty();
  // OnTransformChanged thus reaches the copied components before their OnCreate.
  for (auto& [src, dst] : pairs)
    if (dst->transformListeners_ > 0) NotifyTransformChanged(*dst);
  OnActiveChanged(*root);
  EndBatch();
  // A creation hook may have removed the copy.
  return root->removed_ ? nullptr : root;
}

// Copies objects without their components, a parent before its children, and activates nothing.
// pairs links each source to its copy for the component pass, and removed children are left out.
// With no parent the scope is Scene, which is how a copy of a template comes into the scene.
SceneObject* Engine::CopyTree(const SceneObject& src, SceneObject* parent, CopyRemap& remap,
                              std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
  SceneObject* o = NewObject(src.name_, parent ? parent->scope_ : ObjectScope::Scene);
  o->tag_ = src.tag_;
  o->layer_ = src.layer_;
  o->activeSelf_ = src.activeSelf_;
  o->localPos_ = src.localPos_;
  o->localRot_ = src.localRot_;
  o->localScale_ = src.localScale_;
  if (parent) {
    o->parent_ = parent;
    parent->children_.push_back(o);
  }
  remap.objects[CopyRemap::Key(src.handle_)] = o->handle_;
  pairs.push_back({&src, o});
  for (SceneObject* c : src.children_)
    if (!c->removed_) CopyTree(*c, o, remap, pairs);
  return o;
}

// Matches by position among components not removed: if the original's list is A, a removed B and
// C, then C has index 1 and the second component of the copy is returned.
Component* Engine::MatchingComponent(const Component& original, const SceneObject& copyRoot) const {
  const SceneObject* src = original.owner_;
  int index = 0;
  for (auto& c : src->components_) {
    if (c.get() == &original) break;
    if (!c->removed_) ++index;
  }
  int i = 0;
  for (auto& c : copyRoot.components_) {
    if (c->removed_) continue;
    if (i++ == index) return c.get();
  }
  return nullptr;
}

}  // namespace engine
