// Colliders: their Box2D fixtures, kept in step with the scene lazily (marked on every
// transform write, rebuilt before the next query or step) and their world bounds.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/physics/detail/convex_check.h"
#include "engine/physics/detail/world.h"

namespace engine {
namespace physics_detail {

namespace {
// Turns collider components into Box2D fixtures and keeps them matched to the scene. OnEnable
// creates a ColliderData and only marks it dirty; transform writes, SetTrigger and the field scan
// mark it again, and SyncCollider later does the Box2D work. That sync finds the body, computes a
// ShapeKey in the body's frame and calls CreateFixtures when the key differs from the stored one.
// A collider without a rigidbody owns a static body, while others add fixtures to the rigidbody's
// body, and this ownership decides what ReleaseColliderFixtures destroys. World::colliders and
// World::stamps must keep the same order throughout.
enum ShapeKind { kBox = 0, kCircle = 1, kPolygon = 2, kEdge = 3 };

int KindOfCollider(const Collider& c) {
  if (dynamic_cast<const BoxCollider*>(&c)) return kBox;
  if (dynamic_cast<const CircleCollider*>(&c)) return kCircle;
  if (dynamic_cast<const PolygonCollider*>(&c)) return kPolygon;
  return kEdge;
}

// The world-space affine map of an object's local xy plane.
struct Affine {
  b2Vec2 o;
  b2Vec2 ex, ey;  // images of the local x and y axes (scaled)
  b2Vec2 Apply(Vec2 v) const { return o + v.x * ex + v.y * ey; }
};

// Transforms the origin and both unit points, then subtracts, so parent rotation, scale and
// mirroring all end up in ex and ey. Far from the world origin these differences carry float
// rounding.
Affine AffineOf(const SceneObject& obj) {
  Vec3 p = obj.TransformPoint({0, 0, 0});
  Vec3 px = obj.TransformPoint({1, 0, 0});
  Vec3 py = obj.TransformPoint({0, 1, 0});
  return {{p.x, p.y}, {px.x - p.x, px.y - p.y}, {py.x - p.x, py.y - p.y}};
}

// Gives the rigid angle that is left once mirroring is set aside. With ex = (-2, 0) and ey = (0,
// 3) the determinant is -6, so the flipped axis (2, 0) is used and the angle is 0, not 180
// degrees. An x axis scaled to nearly nothing has no direction and gives 0.
float AngleOf(const Affine& a) {
  float det = b2Cross(a.ex, a.ey);
  b2Vec2 x = det < 0 ? -a.ex : a.ex;  // mirrored: the rotation is that of the flipped x axis
  if (x.LengthSquared() < 1e-20f) return 0;
  return std::atan2(x.y, x.x);
}

const std::vector<Vec2>* PointsOf(const Collider& c, int kind) {
  if (kind == kPolygon) return &static_cast<const PolygonCollider&>(c).points;
  if (kind == kEdge) return &static_cast<const EdgeCollider&>(c).points;
  return nullptr;
}

// `slack`: the float noise the geometry's computation may carry.
bool SameKey(const ShapeKey& a, const ShapeKey& b, float slack) {
  if (a.kind != b.kind || a.trigger != b.trigger || a.layer != b.layer ||
      a.friction != b.friction || a.bounciness != b.bounciness ||
      a.points.size() != b.points.size())
    return false;
  // World-sized subtractions leave float noise; only real changes rebuild the fixtures.
  auto close = [slack](float x, float y) {
    return std::fabs(x - y) <= 1e-5f * (1 + std::fabs(x)) + slack;
  };
  if (!close(a.radius, b.radius)) return false;
  for (size_t i = 0; i < a.points.size(); ++i)
    if (!close(a.points[i].x, b.points[i].x) || !close(a.points[i].y, b.points[i].y)) return false;
  return true;
}

// Builds fixtures from d.key alone, so the key must be stored before the call and the old fixtures
// already destroyed. Shapes too degenerate for Box2D are left out, which leaves d.fixtures empty
// and makes the next sync try again.
void CreateFixtures(World& w, ColliderData& d) {
  ++w.fixtureEpoch;
  const ShapeKey& k = d.key;
  b2FixtureDef def;
  def.friction = std::max(0.0f, k.friction);
  def.restitution = std::max(0.0f, k.bounciness);
  def.isSensor = k.trigger;
  // DataOf reads this pointer back from a fixture, so the ColliderData must keep its address while
  // the fixture lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&d);
  def.density = 0;  // bodies get their mass from ApplyMass
  auto add = [&](const b2Shape& s) {
    def.shape = &s;
    d.fixtures.push_back(d.body->CreateFixture(&def));
  };
  const auto& p = k.points;
  switch (k.kind) {
    case kBox: {
      if (p.size() != 4) break;
      b2Vec2 e1 = p[1] - p[0], e2 = p[3] - p[0];
      float area = std::fabs(b2Cross(e1, e2));
      // Written as a negated comparison so that a NaN area is rejected too.
      if (!(area > 1e-10f)) break;
      b2PolygonShape s;
      // Edges parallel to the body's axes need only half extents and a centre: corners (0,0),
      // (2,0), (2,1), (0,1) give SetAsBox(1, 0.5) around (1, 0.5). A box turned or skewed against
      // the body goes through the general polygon path.
      if (std::fabs(e1.y) < 1e-6f && std::fabs(e2.x) < 1e-6f) {
        b2Vec2 c = 0.25f * (p[0] + p[1] + p[2] + p[3]);
        s.SetAsBox(0.5f * std::fabs(e1.x), 0.5f * std::fabs(e2.y), c, 0);
      } else {
        std::vector<Vec2> pts;
        for (auto& v : p) pts.push_back(FromB2(v));
        if (!IsBox2DPolygon(pts)) break;
        s.Set(p.data(), 4);
      }
      add(s);
      break;
    }
    case kCircle: {
      if (p.size() != 1 || !(k.radius >= 1e-4f)) break;
      b2CircleShape s;
      s.m_p = p[0];
      s.m_radius = k.radius;
      add(s);
      break;
    }
    case kPolygon: {
      std::vector<Vec2> pts;
      for (auto& v : p) pts.push_back(FromB2(v));
      std::vector<std::vector<Vec2>> pieces;
      std::string error;
      // An outline Box2D takes as it is becomes one fixture; anything else, such as a concave one,
      // is split into several.
      if (IsBox2DPolygon(pts))
        pieces.push_back(pts);
      else
        pieces = physics::MakeConvexPieces(pts, &error);
      // Reported once per ColliderData, since a shape without fixtures is attempted again on every
      // sync.
      if (pieces.empty() && !d.reportedBadShape) {
        d.reportedBadShape = true;
        log::Error("PolygonCollider on \"" + d.owner->Owner()->Name() + "\": " + error);
      }
      for (auto& piece : pieces) {
        // This check also keeps the copy below within the fixed array, as an accepted piece has at
        // most 8 points.
        if (!IsBox2DPolygon(piece)) continue;
        b2Vec2 v[b2_maxPolygonVertices];
        for (size_t i = 0; i < piece.size(); ++i) v[i] = ToB2(piece[i]);
        b2PolygonShape s;
        s.Set(v, static_cast<int32>(piece.size()));
        add(s);
      }
      break;
    }
    default: {
      // The chain stays open: n points give at most n - 1 segments, and the last is not joined to
      // the first. Neighbours closer than 1e-4 (1e-8 squared) give no segment.
      for (size_t i = 0; i + 1 < p.size(); ++i) {
        if (b2DistanceSquared(p[i], p[i + 1]) < 1e-8f) continue;
        b2EdgeShape s;
        s.SetTwoSided(p[i], p[i + 1]);
        add(s);
      }
      break;
    }
  }
  // Fixtures have zero density, so Box2D derives no mass from them; the rigidbody must be flagged
  // to have its mass recomputed.
  if (d.rb) {
    d.rb->massDirty = true;
    w.pendingMass = true;
  }
}

// Child index 0 is enough because CreateFixtures makes only boxes, polygons, circles and two-sided
// edges, which have one child each.
void GrowByFixtures(World& w, ColliderData& d) {
  const b2Transform& xf = d.body->GetTransform();
  for (b2Fixture* f : d.fixtures) {
    b2AABB box;
    f->GetShape()->ComputeAABB(&box, xf, 0);
    w.GrowBounds(box);
  }
}
}  // namespace

// Box2D keeps a contact while the fixtures' broadphase boxes overlap, so this may also wake bodies
// that are near without touching.
void WakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
    if (e->other->GetType() == b2_dynamicBody) e->other->SetAwake(true);
}

void PoseOf(const SceneObject& o, b2Vec2* origin, float* angle, float linear[4]) {
  Affine a = AffineOf(o);
  *origin = a.o;
  *angle = AngleOf(a);
  // Undoing the rotation leaves scale and mirroring. For 90 degrees and scale (2, 3), the axes (0,
  // 2) and (-3, 0) become (2, 0) and (0, 3). Callers that need only the pose pass null.
  if (linear) {
    b2Rot r(-*angle);
    b2Vec2 cx = b2Mul(r, a.ex), cy = b2Mul(r, a.ey);
    linear[0] = cx.x;
    linear[1] = cx.y;
    linear[2] = cy.x;
    linear[3] = cy.y;
  }
}

// Starts at `obj` itself and walks up. A rigidbody that is removed or has no BodyData is passed
// over and the search goes on to the parents. A null `obj` gives null.
BodyData* FindBody(SceneObject* obj) {
  const KindInfo* rigidbody = &KindOf<Rigidbody>();
  for (SceneObject* o = obj; o; o = o->Parent())
    for (auto& c : o->Components())
      if (&c->Kind() == rigidbody && !c->IsRemoved())
        if (BodyData* b = Access::Body(*static_cast<Rigidbody*>(c.get()))) return b;
  return nullptr;
}

// Fields of other kinds keep their defaults, so they cannot spoil `plain`. The points are left out
// of the NaN test because FieldsChanged compares them by value in any case.
void StampFields(const Collider& c, int kind, FieldStamp& f) {
  f.isTrigger = c.isTrigger;
  f.offset = c.offset;
  f.friction = c.friction;
  f.bounciness = c.bounciness;
  if (kind == kBox) f.size = static_cast<const BoxCollider&>(c).size;
  if (kind == kCircle) f.radius = static_cast<const CircleCollider&>(c).radius;
  if (auto* p = PointsOf(c, kind)) f.points = *p;
  f.plain = !std::isnan(f.offset.x) && !std::isnan(f.offset.y) && !std::isnan(f.friction) &&
            !std::isnan(f.bounciness) && !std::isnan(f.size.x) && !std::isnan(f.size.y) &&
            !std::isnan(f.radius);
}

namespace {
uint64_t Bits(Vec2 v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
uint32_t Bits(float v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}
}  // namespace

// A NaN friction, bounciness or radius never equals its stamp, so such a collider counts as
// changed on every scan.
bool FieldsChanged(const Collider& c, int kind, const FieldStamp& f) {
  // Nearly always nothing changed: the bits say so without the float comparisons. Different
  // bits may still be equal values (0 and -0), which the comparisons below settle.
  if (f.plain && c.isTrigger == f.isTrigger && Bits(c.offset) == Bits(f.offset) &&
      Bits(c.friction) == Bits(f.friction) && Bits(c.bounciness) == Bits(f.bounciness)) {
    if (kind == kBox) {
      if (Bits(static_cast<const BoxCollider&>(c).size) == Bits(f.size)) return false;
    } else if (kind == kCircle) {
      if (Bits(static_cast<const CircleCollider&>(c).radius) == Bits(f.radius)) return false;
    } else {
      // The scalar fields already matched bit for bit, so the points alone decide.
      return *PointsOf(c, kind) != f.points;
    }
  }
  if (c.isTrigger != f.isTrigger || !(c.offset == f.offset) || c.friction != f.friction ||
      c.bounciness != f.bounciness)
    return true;
  if (kind == kBox) return !(static_cast<const BoxCollider&>(c).size == f.size);
  if (kind == kCircle) return static_cast<const CircleCollider&>(c).radius != f.radius;
  return *PointsOf(c, kind) != f.points;
}

// The flag keeps each collider in the list at most once, however many writes happen before the
// next sync.
void MarkColliderDirty(World& w, ColliderData& d) {
  if (d.dirty) return;
  d.dirty = true;
  w.dirtyColliders.push_back(&d);
}

// Leaves the stamps as they are; SyncCollider refreshes them when it takes in the new values.
void ScanColliderFields(World& w) {
  // In index order, as the dirty list has always been filled.
  for (size_t i = 0; i < w.stamps.size(); ++i) {
    const FieldStamp& f = w.stamps[i];
    if (FieldsChanged(*f.owner, f.kind, f)) MarkColliderDirty(w, *w.colliders[i]);
  }
}

// Removes the collider's fixtures, and its body too when it owns one. It reads d.rb to tell the
// cases apart, so callers must not change d.rb beforehand.
void ReleaseColliderFixtures(World& w, ColliderData& d) {
  ++w.proxyEpoch;
  ++w.fixtureEpoch;
  if (!d.body) {
    d.fixtures.clear();
    return;
  }
  if (w.Locked()) {
    // Cannot touch Box2D now: detach the fixtures from us and destroy them after the step.
    for (b2Fixture* f : d.fixtures) f->GetUserData().pointer = 0;
    b2Body* body = d.body;
    bool own = !d.rb;
    // Copied because FreeCollider may delete `d` before the deferred work runs.
    std::vector<b2Fixture*> fixtures = d.fixtures;
    w.deferred.push_back([&w, body, own, fixtures] {
      if (own) {
        w.b2.DestroyBody(body);
      } else {
        for (b2Fixture* f : fixtures) body->DestroyFixture(f);
      }
    });
  } else if (!d.rb) {
    // Destroying a body destroys its fixtures with it.
    w.b2.DestroyBody(d.body);
  } else {
    for (b2Fixture* f : d.fixtures) d.body->DestroyFixture(f);
    d.rb->massDirty = true;
    w.pendingMass = true;
  }
  if (!d.rb) d.body = nullptr;
  d.fixtures.clear();
  d.key.points.clear();
  // No collider has kind -1, so the next key cannot match this one.
  d.key.kind = -1;
}

// Undoes OnEnable and deletes `d`. Everything that points to it has to be cleared first: pairs,
// fixtures, the pending lists, the rigidbody's list and the owner's pointer.
void FreeCollider(World& w, ColliderData* d) {
  DropPairsOf(w, *d);
  ReleaseColliderFixtures(w, *d);
  // Entries are nulled rather than erased, so whoever walks these lists must skip nulls.
  if (d->dirty)
    for (auto& p : w.dirtyColliders)
      if (p == d) p = nullptr;
  if (d->recent)
    for (auto& p : w.recentColliders)
      if (p == d) p = nullptr;
  if (d->rb) {
    auto& v = d->rb->colliders;
    v.erase(std::remove(v.begin(), v.end(), d), v.end());
  }
  // Removal by swapping with the last: with 5 colliders, freeing index 1 moves number 4 into slot
  // 1. The stamp moves the same way to keep both arrays parallel, and the test avoids moving a
  // stamp onto itself.
  ColliderData* last = w.colliders.back();
  if (last != d) w.stamps[d->liveIndex] = std::move(w.stamps.back());
  w.stamps.pop_back();
  w.colliders[d->liveIndex] = last;
  last->liveIndex = d->liveIndex;
  w.colliders.pop_back();
  // The destructor tests this pointer, so a collider already freed by OnDisable is not freed
  // again.
  Access::Shape(*d->owner) = nullptr;
  delete d;
}

void SyncCollider(World& w, ColliderData& d) {
  ++w.proxyEpoch;
  d.dirty = false;
  Collider& c = *d.owner;
  SceneObject* obj = c.Owner();
  BodyData* rb = FindBody(obj);
  // The rigidbody may not have its Box2D body yet. If syncing it still yields none, the collider
  // is handled as one without a rigidbody.
  if (rb && !rb->body) SyncBody(w, *rb);
  if (rb && !rb->body) rb = nullptr;
  // The collider changed hands, for example by reparenting. Fixtures are released while d.rb still
  // names the old owner; only then are the lists and the body pointer switched.
  if (rb != d.rb) {
    ReleaseColliderFixtures(w, d);
    if (d.rb) {
      auto& v = d.rb->colliders;
      v.erase(std::remove(v.begin(), v.end(), &d), v.end());
    }
    d.body = nullptr;
    d.rb = rb;
    if (rb) {
      rb->colliders.push_back(&d);
      d.body = rb->body;
    }
  }
  // From here the field scan compares against the values this sync uses.
  StampFields(c, d.kind, w.stamps[static_cast<size_t>(d.liveIndex)]);
  d.layer = obj->Layer();
  d.trigger = c.isTrigger;

  Affine a = AffineOf(*obj);
  b2Transform frame;  // the body's frame, in which fixture geometry lives
  if (rb) {
    frame = rb->body->GetTransform();
  } else {
    frame.Set(a.o, AngleOf(a));
  }
  // On the body's own object the frame shares the object's origin: skip the world-sized
  // subtraction, whose float noise would look like a change of shape after every move.
  bool sameObject = !rb || rb->owner->Owner() == obj;
  b2Rot unturn(-frame.q.GetAngle());
  // Only position and rotation are taken out, so scale stays in the points: at 90 degrees and
  // scale 2, local (1, 0) maps to (0, 2) and is turned back to (2, 0).
  auto toBody = [&](Vec2 v) {
    if (sameObject) return b2Mul(unturn, v.x * a.ex + v.y * a.ey);
    return b2MulT(frame, a.Apply(v));
  };
  ShapeKey& k = w.scratchKey;
  k.points.clear();
  k.radius = 0;
  k.kind = d.kind;
  k.trigger = c.isTrigger;
  k.layer = d.layer;
  k.friction = c.friction;
  k.bounciness = c.bounciness;
  switch (d.kind) {
    case kBox: {
      Vec2 h = static_cast<BoxCollider&>(c).size * 0.5f;
      Vec2 off = c.offset;
      Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
      for (auto& v : corners) k.points.push_back(toBody(off + v));
      // Mirroring or a negative size turns the winding; Box2D wants counter-clockwise.
      if (b2Cross(k.points[1] - k.points[0], k.points[3] - k.points[0]) < 0)
        std::swap(k.points[1], k.points[3]);
      break;
    }
    case kCircle: {
      k.points.push_back(toBody(c.offset));
      // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at scale
      // (2, 3) becomes 1.5.
      float s = std::max(a.ex.Length(), a.ey.Length());
      k.radius = std::fabs(static_cast<CircleCollider&>(c).radius) * s;
      break;
    }
    default: {
      for (const Vec2& v : *PointsOf(c, d.kind)) k.points.push_back(toBody(c.offset + v));
      break;
    }
  }
  // The comparisons are false for NaN, so NaN and oversized values both end here. With the points
  // cleared, a box, circle or edge gets no fixtures.
  bool usable = k.radius < kMaxCoordinate;
  for (auto& v : k.points) usable = usable && Usable(v);
  if (!usable) k.points.clear();

  if (!rb) {
    if (!Usable(frame.p) || !std::isfinite(frame.q.GetAngle())) {
      ReleaseColliderFixtures(w, d);  // nowhere to be found until it has a usable place again
      return;
    }
    if (!d.body) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = frame.p;
      def.angle = frame.q.GetAngle();
      d.body = w.b2.CreateBody(&def);
    } else {
      const b2Transform& cur = d.body->GetTransform();
      // The test is exact, so a collider that did not move neither updates the body nor wakes its
      // neighbours.
      if (cur.p.x != frame.p.x || cur.p.y != frame.p.y || cur.q.s != frame.q.s ||
          cur.q.c != frame.q.c) {
        d.body->SetTransform(frame.p, frame.q.GetAngle());
        WakeTouching(d.body);
      }
    }
  }
  // Colliders on a child of the body's object go through world-sized numbers.
  float slack = sameObject ? 0 : 5e-7f * (std::fabs(a.o.x) + std::fabs(a.o.y));
  // With an equal key the fixtures stay, so moving an object without reshaping it costs no rebuild
  // and keeps its contacts.
  if (d.fixtures.empty() || !SameKey(k, d.key, slack)) {
    ++w.fixtureEpoch;
    for (b2Fixture* f : d.fixtures) d.body->DestroyFixture(f);
    d.fixtures.clear();
    std::swap(d.key, k);  // the scratch keeps the old storage for the next sync
    CreateFixtures(w, d);
  }
  // Done even without a rebuild, since the body may have moved.
  GrowByFixtures(w, d);
}

}  // namespace physics_detail

using namespace physics_detail;

SceneObject* RaycastHit2D::Object() const {
  return collider ? collider->Owner() : nullptr;
}

// shapeData_ is deliberately not copied: a ColliderData belongs to one collider, and the copy gets
// its own in OnEnable.
Collider::Collider(const Collider& o)
    : Component(o),
      isTrigger(o.isTrigger),
      offset(o.offset),
      friction(o.friction),
      bounciness(o.bounciness) {}

// Covers a collider destroyed without OnDisable. Without a current world there is nothing to free
// here.
Collider::~Collider() {
  World* w = Current();
  if (shapeData_ && w) FreeCollider(*w, shapeData_);
}

// Does nothing if already registered. No fixture is made here; that waits for the sync, when the
// fields may have been filled in.
void Collider::OnEnable() {
  World* w = Current();
  if (!w || shapeData_) return;
  auto* d = new ColliderData();
  d->owner = this;
  d->id = w->nextId++;
  d->kind = KindOfCollider(*this);
  // Taken before the push, so it is the index the new entry gets. The stamp must be appended in
  // the same call to stay at that index.
  d->liveIndex = static_cast<int32_t>(w->colliders.size());
  w->colliders.push_back(d);
  FieldStamp& stamp = w->stamps.emplace_back();
  stamp.owner = this;
  stamp.kind = d->kind;
  shapeData_ = d;
  StampFields(*this, d->kind, stamp);
  MarkColliderDirty(*w, *d);
  d->recent = true;
  w->recentColliders.push_back(d);
}

void Collider::OnDisable() {
  World* w = Current();
  if (!w || !shapeData_) return;
  FreeCollider(*w, shapeData_);
  // Pending exits hold plain Collider pointers, and this late in the frame a removed collider's
  // memory may go before the next step, so they cannot wait. During dispatch they are left
  // pending.
  if (w->lateInFrame && !w->dispatching) FlushPendingExits(*w);
}

void Collider::OnRemove() {}

void Collider::OnTransformChanged() {
  World* w = Current();
  if (!w || !shapeData_) return;
  auto* d = shapeData_;
  // The write comes from the collider's own rigidbody, and fixtures are stored in that body's
  // frame, so they moved along with it already.
  if (w->writingBack && d->rb == w->writingBack) return;
  MarkColliderDirty(*w, *d);
}

// Marks the collider at once, whereas a direct write to isTrigger waits for the next field scan.
void Collider::SetTrigger(bool trigger) {
  isTrigger = trigger;
  World* w = Current();
  if (w && shapeData_) MarkColliderDirty(*w, *shapeData_);
}

// Computed from the fields and the transform rather than from fixtures, so it needs no sync and
// also works on a disabled collider. Without an owner the result is a default Bounds2.
Bounds2 Collider::GetBounds() const {
  const SceneObject* obj = Owner();
  if (!obj) return {};
  Affine a = AffineOf(*obj);
  b2AABB box;
  bool any = false;
  auto add = [&](b2Vec2 p) {
    if (!any) {
      box.lowerBound = box.upperBound = p;
      any = true;
    } else {
      box.lowerBound = b2Min(box.lowerBound, p);
      box.upperBound = b2Max(box.upperBound, p);
    }
  };
  int kind = shapeData_ ? shapeData_->kind : KindOfCollider(*this);
  if (kind == kBox) {
    Vec2 h = static_cast<const BoxCollider*>(this)->size * 0.5f;
    for (Vec2 v : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
      add(a.Apply(offset + v));
  } else if (kind == kCircle) {
    b2Vec2 c = a.Apply(offset);
    float r = std::fabs(static_cast<const CircleCollider*>(this)->radius) *
              std::max(a.ex.Length(), a.ey.Length());
    add(c - b2Vec2(r, r));
    add(c + b2Vec2(r, r));
  } else {
    for (const Vec2& v : *PointsOf(*this, kind)) add(a.Apply(offset + v));
    // Without points the bounds shrink to the offset's world position.
    if (!any) add(a.Apply(offset));
  }
  return {FromB2(box.lowerBound), FromB2(box.upperBound)};
}

// Searches the scene afresh instead of reading d.rb, which may be out of date until the next sync.
Rigidbody* Collider::AttachedBody() const {
  BodyData* b = FindBody(Owner());
  return b ? b->owner : nullptr;
}

// Size (2, 1) under scale (-3, 2) gives (6, 2): mirroring does not make it negative. Without an
// owner the scale counts as 1.
Vec2 BoxCollider::WorldSize() const {
  Vec3 s = Owner() ? Owner()->LossyScale() : Vec3{1, 1, 1};
  return {std::fabs(size.x * s.x), std::fabs(size.y * s.y)};
}

// Also registers the two physics enums, whose numbers must agree with the enumerators. The fields
// listed here reach each collider type through its Base<Collider>().
void Collider::Describe() {
  RegisterEnum<BodyType>("BodyType", {{"Static", 0}, {"Kinematic", 1}, {"Dynamic", 2}});
  RegisterEnum<ForceMode>("ForceMode", {{"Force", 0}, {"Impulse", 1}});
  Register<Collider>("Collider")
      .Base<Component>()
      .Field("isTrigger", &Collider::isTrigger)
      .Field("offset", &Collider::offset)
      .Field("friction", &Collider::friction)
      .Field("bounciness", &Collider::bounciness);
}

void BoxCollider::Describe() {
  Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
}

void CircleCollider::Describe() {
  Register<CircleCollider>("CircleCollider")
      .Base<Collider>()
      .Field("radius", &CircleCollider::radius);
}

void PolygonCollider::Describe() {
  Register<PolygonCollider>("PolygonCollider")
      .Base<Collider>()
      .Field("points", &PolygonCollider::points);
}

void EdgeCollider::Describe() {
  Register<EdgeCollider>("EdgeCollider").Base<Collider>().Field("points", &EdgeCollider::points);
}

}  // namespace engine
