/*
 * Holds the one current physics world and keeps its Box2D simulation in line with component
 * fields. A scan compares fields with the values last applied and marks what differs, and Sync
 * then applies the marked changes in a fixed order, but only while the world is unlocked. Engine
 * systems drive this: a scan at frame start, Step in the physics phase, and late trigger exits at
 * render. The free functions at the end work on the current world, or fall back to a default or do
 * nothing without one.
 */
#include "engine/physics/detail/world.h"

#include <algorithm>
#include <memory>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {
namespace physics_detail {

namespace {
std::unique_ptr<World> gWorld;
// Incremented before use, so the first world gets 1 and 0 can stand for no world, as RayBatch uses
// it.
uint64_t gGeneration = 0;

// Destroys the world when the engine that installed it goes away: the engine owns the system
// callbacks, so the last one holding this guard is freed after every object is gone.
struct WorldGuard {
  explicit WorldGuard(uint64_t g) : generation(g) {}
  WorldGuard(const WorldGuard&) = delete;
  WorldGuard& operator=(const WorldGuard&) = delete;
  uint64_t generation;
  ~WorldGuard() {
    // A guard may outlive its world when another engine has installed a newer one. Guard 1 must
    // not destroy world 2.
    if (gWorld && gWorld->generation == generation) gWorld.reset();
  }
};

}  // namespace

World* Current() {
  return gWorld.get();
}

bool LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  // Triggers are handled by our own overlap pass; Box2D contacts for them are wasted work.
  if (a->IsSensor() || b->IsSensor()) return false;
  const ColliderData* da = DataOf(a);
  const ColliderData* db = DataOf(b);
  // A fixture without collider data has no layer to look up, so it collides with everything.
  if (!da || !db) return true;
  return (matrix[da->layer] >> db->layer) & 1u;
}

World::World(Engine& e) : engine(&e), generation(++gGeneration), b2(b2Vec2(0, -9.81f)) {
  std::fill(std::begin(filter.matrix), std::end(filter.matrix), 0xFFFFFFFFu);
  // Box2D keeps only this pointer, so the filter must live as long as b2 uses it.
  b2.SetContactFilter(&filter);
  b2BodyDef def;
  def.type = b2_staticBody;
  ground = b2.CreateBody(&def);
}

World::~World() {
  // Components that outlive the world (never, in practice) must not reach into it.
  for (ColliderData* d : colliders) {
    Access::Shape(*d->owner) = nullptr;
    delete d;
  }
  for (BodyData* b : bodies) {
    Access::Body(*b->owner) = nullptr;
    delete b;
  }
  for (JointData* j : joints) {
    Access::Joint(*j->owner) = nullptr;
    delete j;
  }
}

// The first box replaces the unset bounds, since Combine would mix in their old contents. After
// that the bounds only widen.
void World::GrowBounds(const b2AABB& box) {
  if (!hasBounds) {
    bounds = box;
    hasBounds = true;
  } else {
    bounds.Combine(box);
  }
}

// While the world is locked this returns with the lists untouched, and a later call applies them.
// Recent colliders prevent the early exit because their fields may have changed without anyone
// marking them.
void World::Sync() {
  if (Locked()) return;
  if (deferred.empty() && dirtyBodies.empty() && dirtyColliders.empty() && !pendingMass &&
      !pendingJoints && recentColliders.empty())
    return;
  // Colliders are often filled in right after they are added; look at the young ones each time.
  for (ColliderData* d : recentColliders)
    if (d && !d->dirty &&
        FieldsChanged(*d->owner, d->kind, stamps[static_cast<size_t>(d->liveIndex)]))
      MarkColliderDirty(*this, *d);
  if (!deferred.empty()) {
    ++proxyEpoch;
    ++fixtureEpoch;
    std::vector<std::function<void()>> work;
    // Swapped out first, so a function may defer more work without disturbing the loop. What it
    // adds waits for the next Sync.
    work.swap(deferred);
    for (auto& fn : work) fn();
  }
  // Bodies first, so colliders find the bodies they belong to.
  // Index loops and clear(): the lists keep their storage, so steady play allocates nothing.
  for (size_t i = 0; i < dirtyBodies.size(); ++i)
    if (BodyData* b = dirtyBodies[i]; b && b->dirty) SyncBody(*this, *b);
  dirtyBodies.clear();
  for (size_t i = 0; i < dirtyColliders.size(); ++i) {
    ColliderData* d = dirtyColliders[i];
    if (d && d->dirty) SyncCollider(*this, *d);
  }
  dirtyColliders.clear();
  // Creating or destroying fixtures can reset a Box2D body's mass data, so mass follows the
  // colliders. The flag is lowered before the loop so that a request made during it is kept.
  pendingMass = false;
  for (BodyData* b : bodies)
    if (b->massDirty) ApplyMass(*b);
  // Joints come last because a Box2D joint needs both of its bodies to exist.
  pendingJoints = false;
  for (JointData* j : joints)
    if (j->dirty) SyncJoint(*this, *j);
}

// Catches fields written directly. It only marks differences, and Box2D sees them at the next
// Sync.
void World::ScanFields() {
  for (ColliderData* d : recentColliders)
    if (d) d->recent = false;
  recentColliders.clear();
  ScanColliderFields(*this);
  for (BodyData* b : bodies) {
    const Rigidbody& r = *b->owner;
    if (r.bodyType != b->type || r.mass != b->mass || r.gravityScale != b->gravityScale ||
        r.linearDrag != b->linearDrag || r.angularDrag != b->angularDrag ||
        r.freezeRotation != b->freezeRotation || r.continuous != b->continuous)
      MarkBodyDirty(*this, *b);
  }
  // The last test catches a connected body that no longer resolves while the joint data still
  // holds a second body.
  for (JointData* j : joints) {
    const SpringJoint& s = *j->owner;
    if (!(s.connectedBody == j->connected) || !(s.anchor == j->anchor) ||
        !(s.connectedAnchor == j->connectedAnchor) || s.distance != j->distance ||
        s.frequency != j->frequency || s.dampingRatio != j->dampingRatio ||
        s.enableCollision != j->enableCollision || (!j->connected.Get() && j->b)) {
      j->dirty = true;
      pendingJoints = true;
    }
  }
}

void World::Step(float dt) {
  ScanFields();
  Sync();
  if (dt > 0) {
    // Moving bodies can move their broad-phase proxies, so ray candidates gathered under the old
    // epoch must be recognisable as stale.
    ++proxyEpoch;
    stepping = true;
    b2.Step(dt, 8, 3);
    stepping = false;
  }
  WriteBack(*this);
  // Changes held back by the lock during the step go in here, before the trigger pass measures
  // overlaps.
  Sync();
  RunTriggerPass(*this);
  // Exits queued by callbacks inside the trigger pass could not be flushed while it was
  // dispatching.
  FlushPendingExits(*this);
}

}  // namespace physics_detail

using physics_detail::Current;
using physics_detail::World;

void RegisterPhysicsKinds() {
  Collider::Describe();
  BoxCollider::Describe();
  CircleCollider::Describe();
  PolygonCollider::Describe();
  EdgeCollider::Describe();
  Rigidbody::Describe();
  SpringJoint::Describe();
}

void InstallPhysics(Engine& engine) {
  RegisterPhysicsKinds();
  auto& g = physics_detail::gWorld;
  if (g && g->engine == &engine) return;
  g.reset();
  g = std::make_unique<World>(engine);
  // Only the frame-start callback holds the guard, so the world goes when that callback is
  // destroyed.
  auto guard = std::make_shared<physics_detail::WorldGuard>(g->generation);
  World* w = g.get();
  uint64_t gen = w->generation;
  // Turns this engine's callbacks into no-ops once its world has been replaced.
  auto alive = [gen] {
    return physics_detail::gWorld && physics_detail::gWorld->generation == gen;
  };
  w->systemIds[0] = engine.AddSystem(Phase::FrameStart, [alive, guard] {
    if (!alive()) return;
    World* cw = Current();
    cw->lateInFrame = false;
    cw->ScanFields();
  });
  w->systemIds[1] = engine.AddSystem(Phase::PhysicsStep, [alive, &engine] {
    if (!alive()) return;
    Current()->Step(engine.Time().fixedDeltaTime);
  });
  w->systemIds[2] = engine.AddSystem(Phase::Render, [alive] {
    if (!alive()) return;
    World* cw = Current();
    FlushPendingExits(*cw);
    cw->lateInFrame = true;
  });
  // Whatever was enabled before the world existed joins it now.
  for (SceneObject* o : engine.AllObjects()) {
    if (!o->ActiveInHierarchy()) continue;
    for (auto& c : o->Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      // The qualified calls bypass virtual dispatch, so an OnEnable override in a derived class
      // does not run here.
      if (auto* col = dynamic_cast<Collider*>(c.get()))
        col->Collider::OnEnable();
      else if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        rb->Rigidbody::OnEnable();
      else if (auto* j = dynamic_cast<SpringJoint*>(c.get()))
        j->SpringJoint::OnEnable();
    }
  }
}

namespace physics {

Vec2 Gravity() {
  World* w = Current();
  return w ? physics_detail::FromB2(w->b2.GetGravity()) : Vec2{0, -9.81f};
}

void SetGravity(Vec2 g) {
  World* w = Current();
  if (!w || !std::isfinite(g.x) || !std::isfinite(g.y)) return;
  w->b2.SetGravity(physics_detail::ToB2(g));
  // Sleeping bodies are not integrated and would ignore the new gravity until something woke them.
  for (physics_detail::BodyData* b : w->bodies)
    if (b->body) b->body->SetAwake(true);
}

void SetLayerCollision(int layerA, int layerB, bool collide) {
  World* w = Current();
  if (!w || layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return;
  uint32_t* m = w->filter.matrix;
  bool was = (m[layerA] >> layerB) & 1u;
  if (was == collide) return;
  // Both rows are kept equal, because ShouldCollide reads only one: layers 3 and 5 use bit 5 of
  // row 3 and bit 3 of row 5.
  if (collide) {
    m[layerA] |= 1u << layerB;
    m[layerB] |= 1u << layerA;
  } else {
    m[layerA] &= ~(1u << layerB);
    m[layerB] &= ~(1u << layerA);
  }
  // Existing contacts survive a matrix change unless their fixtures are re-filtered.
  for (physics_detail::ColliderData* d : w->colliders)
    if (d->layer == layerA || d->layer == layerB)
      for (b2Fixture* f : d->fixtures) f->Refilter();
}

bool GetLayerCollision(int layerA, int layerB) {
  World* w = Current();
  if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) return false;
  if (!w) return true;
  return (w->filter.matrix[layerA] >> layerB) & 1u;
}

}  // namespace physics
}  // namespace engine
