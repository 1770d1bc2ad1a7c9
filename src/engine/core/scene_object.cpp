/*
 * Keeps the scene tree: parent and child links, transforms, and the components attached to each
 * object. Transform setters write only local values and call MarkTransformDirty, which flags the
 * whole subtree; ComputeWorld later rebuilds the cached world values from the parent's and clears
 * the flag. World-space setters first convert into the parent's space. Changes are reported to the
 * Engine when one exists, so objects can also be edited without it.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
  // An out-of-range layer is ignored, and so is the current one, which spares listeners a needless
  // notice. Children keep their own layers.
  if (layer < 0 || layer >= kLayerCount || layer == layer_) return;
  layer_ = layer;
  // Colliders and renderers read the layer; let them know as for a move.
  if (transformListeners_ > 0 && Engine::Exists()) Engine::Get().NotifyTransformChanged(*this);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Stored before the engine is told, so its handler sees the new state. A removed object only
  // records the flag.
  activeSelf_ = active;
  if (!removed_ && Engine::Exists()) Engine::Get().OnActiveChanged(*this);
}

SceneObject* SceneObject::Root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

SceneObject* SceneObject::Child(int i) const {
  // Unlike Find, this also returns children marked as removed.
  return i >= 0 && i < static_cast<int>(children_.size()) ? children_[i] : nullptr;
}

// Walks a path such as "Arm/Hand" one direct child at a time. The first live child with a matching
// name wins and there is no backtracking, so a second "Arm" is not searched if the first has no
// "Hand". An empty path gives null.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : cur->children_)
      if (!c->removed_ && c->name_ == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  // cur is still this only when the path was empty.
  return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

// Strict: an object is not a child of itself, and a null ancestor gives false.
bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

int SceneObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  // Parenting to itself or to a descendant would form a loop, and Root() and MarkTransformDirty()
  // would then never finish.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  // Templates and ordinary objects never share a tree through this call.
  if (parent && parent->IsTemplate() != IsTemplate()) return;
  // The world values must be read before the links change; afterwards they would be worked out
  // from the new parent.
  Vec3 wp = Position();
  Quat wr = Rotation();
  Vec3 ws = LossyScale();
  if (parent_) {
    auto& c = parent_->children_;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
  }
  parent_ = parent;
  // The object becomes the last sibling, while the old siblings keep their order.
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    if (parent_) {
      localPos_ = parent_->InverseTransformPoint(wp);
      localRot_ = (parent_->Rotation().Inverse() * wr).Normalized();
      Vec3 ps = parent_->LossyScale();
      // A world scale of 6 under a parent scale of 2 becomes 3 locally. Under a near-zero parent
      // scale the world value is kept, which avoids dividing by zero.
      auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
      localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    } else {
      localPos_ = wp;
      localRot_ = wr;
      localScale_ = ws;
    }
  }
  // Needed in both modes: without keepWorld the local values stay and the world ones move, and
  // with it the caches still derive from the old parent.
  MarkTransformDirty();
  if (!removed_ && Engine::Exists()) Engine::Get().OnActiveChanged(*this);
}

// One counter serves all objects and starts at 1, so a stamp identifies a single change of a
// single object.
uint64_t SceneObject::NextTransformStamp() {
  static uint64_t last = 0;
  return ++last;
}

void SceneObject::MarkTransformDirty() {
  worldDirty_ = true;
  transformStamp_ = NextTransformStamp();
  if (transformListeners_ > 0 && Engine::Exists()) Engine::Get().NotifyTransformChanged(*this);
  // Descendants are visited even if already flagged, because each needs a new stamp and its
  // listeners a notice. The cost of a move therefore grows with the subtree.
  for (SceneObject* c : children_) c->MarkTransformDirty();
}

void SceneObject::ComputeWorld() const {
  // Local rotation * scale as a 3x3 matrix (columns are the scaled rotated axes).
  Vec3 ax = localRot_ * Vec3{localScale_.x, 0, 0};
  Vec3 ay = localRot_ * Vec3{0, localScale_.y, 0};
  Vec3 az = localRot_ * Vec3{0, 0, localScale_.z};
  // Stored column by column: l[0..2] is the x axis, l[3..5] y and l[6..8] z. worldM_ has the same
  // layout.
  float l[9] = {ax.x, ax.y, ax.z, ay.x, ay.y, ay.z, az.x, az.y, az.z};
  if (parent_) {
    // The parent must be up to date first, since its matrix, position, rotation and scale are all
    // read below.
    parent_->RefreshWorld();
    const float* p = parent_->worldM_;
    auto mul = [p](Vec3 v) {
      return Vec3{p[0] * v.x + p[3] * v.y + p[6] * v.z, p[1] * v.x + p[4] * v.y + p[7] * v.z,
                  p[2] * v.x + p[5] * v.y + p[8] * v.z};
    };
    worldPos_ = parent_->worldPos_ + mul(localPos_);
    worldRot_ = (parent_->worldRot_ * localRot_).Normalized();
    // A plain per-axis product, 2 times 3 giving 6. It cannot express the shear of a rotated child
    // under an uneven scale; worldM_ does.
    worldScale_ = Scale(parent_->worldScale_, localScale_);
    for (int c = 0; c < 3; ++c) {
      Vec3 col = mul({l[c * 3], l[c * 3 + 1], l[c * 3 + 2]});
      worldM_[c * 3] = col.x;
      worldM_[c * 3 + 1] = col.y;
      worldM_[c * 3 + 2] = col.z;
    }
  } else {
    worldPos_ = localPos_;
    worldRot_ = localRot_;
    worldScale_ = localScale_;
    std::copy(l, l + 9, worldM_);
  }
  worldDirty_ = false;
}

void SceneObject::SetLocalPosition(Vec3 p) {
  localPos_ = p;
  MarkTransformDirty();
}

void SceneObject::SetLocalRotation(Quat q) {
  // Inverse() is right only for unit quaternions, so the stored rotation has to be one.
  localRot_ = q.Normalized();
  MarkTransformDirty();
}

void SceneObject::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkTransformDirty();
}

void SceneObject::SetPosition(Vec3 p) {
  localPos_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkTransformDirty();
}

void SceneObject::SetRotation(Quat q) {
  q = q.Normalized();
  // Solves parent * local = q for the local rotation.
  localRot_ = parent_ ? (parent_->Rotation().Inverse() * q).Normalized() : q;
  MarkTransformDirty();
}

// Does both with one MarkTransformDirty, so the subtree is walked and listeners are told once
// instead of twice.
void SceneObject::SetPositionAndRotation(Vec3 p, Quat q) {
  q = q.Normalized();
  if (parent_) {
    localPos_ = parent_->InverseTransformPoint(p);
    localRot_ = (parent_->Rotation().Inverse() * q).Normalized();
  } else {
    localPos_ = p;
    localRot_ = q;
  }
  MarkTransformDirty();
}

void SceneObject::SetRight(Vec3 dir) {
  // A zero direction has no heading, so the current rotation stays.
  if (dir.SqrLength() < 1e-12f) return;
  SetRotation(Quat::FromToRotation({1, 0, 0}, dir));
}

void SceneObject::Translate(Vec3 d, Space space) {
  // Turned but not scaled: for an object rotated 90 degrees about z, (1, 0, 0) moves it by (0, 1,
  // 0) in the world.
  if (space == Space::Self) d = Rotation() * d;
  SetPosition(Position() + d);
}

void SceneObject::Rotate(Vec3 eulerDeg, Space space) {
  Quat r = Quat::Euler(eulerDeg);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (space == Space::Self)
    SetLocalRotation(localRot_ * r);
  else
    SetRotation(r * Rotation());
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
  RefreshWorld();
  const float* m = worldM_;
  return worldPos_ + Vec3{m[0] * local.x + m[3] * local.y + m[6] * local.z,
                          m[1] * local.x + m[4] * local.y + m[7] * local.z,
                          m[2] * local.x + m[5] * local.y + m[8] * local.z};
}

Vec3 SceneObject::InverseLocal(Vec3 p) const {
  // Undoes position, rotation and scale in the reverse of the order they were applied. With
  // position (1, 0, 0), no rotation and scale 2, the point (5, 0, 0) becomes (2, 0, 0). A
  // flattened axis gives 0.
  Vec3 d = localRot_.Inverse() * (p - localPos_);
  auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {div(d.x, localScale_.x), div(d.y, localScale_.y), div(d.z, localScale_.z)};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  // Recursion undoes the root first and this object last. It uses local values only, so stale
  // caches do no harm and no matrix is inverted.
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  return InverseLocal(p);
}

Component* SceneObject::AddComponent(std::string_view kindName) {
  const KindInfo* k = Kinds::Find(kindName);
  // Null for an unknown kind or one without a factory.
  if (!k || !k->factory) return nullptr;
  auto c = k->factory();
  Component* raw = c.get();
  Attach(std::move(c), *k);
  return raw;
}

void SceneObject::Attach(std::unique_ptr<Component> c, const KindInfo& kind) {
  Component* raw = c.get();
  raw->owner_ = this;
  // Keeps the address, so the KindInfo must outlive the component.
  raw->kind_ = &kind;
  // A component that already has a handle keeps it.
  if (raw->handle_.IsNull()) raw->handle_ = ComponentTable().Allocate();
  ComponentTable().Set(raw->handle_, raw);
  // This count decides whether moves and layer changes are reported to the engine.
  if (kind.hooks & kHookTransformChanged) ++transformListeners_;
  components_.push_back(std::move(c));
  // Comes last, when owner, kind, handle and list entry are all in place.
  if (Engine::Exists()) Engine::Get().OnComponentAttached(*raw);
}

void SceneObject::RemoveComponent(Component* c) {
  // Ignores null, another object's component and one already removed. The engine does the removal;
  // components_ is not touched here.
  if (!c || c->owner_ != this || c->removed_) return;
  if (Engine::Exists()) Engine::Get().RemoveComponent(*c);
}

int SceneObject::SendMessageUpwards(std::string_view method) {
  int n = 0;
  // parent_ is read after the object's receivers have run, so a receiver that reparents it changes
  // the route.
  for (SceneObject* o = this; o; o = o->parent_) n += o->SendMessage(method);
  return n;
}

int SceneObject::SendMessage(std::string_view method, const MethodArg& arg) {
  int n = 0;
  // Index loop: a receiver may add components.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->removed_) continue;
    const MethodInfo* m = c->Kind().FindMethod(method);
    if (!m) continue;
    // A method that wants an argument is skipped when none was sent; an argument sent to a method
    // that takes none does not stop the call.
    if (std::holds_alternative<std::monostate>(arg) && m->arg != ArgType::None) continue;
    m->call(*c, arg);
    ++n;
  }
  return n;
}

}  // namespace engine
