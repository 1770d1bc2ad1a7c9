// Rigid bodies: creation on enable, settings applied as they change, mass from the shapes,
// forces, and the write-back of simulated poses to the scene after each step.
#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/physics/detail/world.h"

namespace engine {
namespace physics_detail {

namespace {
b2BodyType ToB2(BodyType t) {
  switch (t) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    default:
      return b2_dynamicBody;
  }
}

// Used whenever the body that colliders under `root` belong to may have changed; the next sync
// then attaches them anew. Colliders without shape data have nothing to rebuild and are passed
// over.
void MarkSubtreeColliders(World& w, SceneObject* root) {
  for (Collider* c : root->GetComponentsInChildren<Collider>())
    if (ColliderData* d = Access::Shape(*c)) MarkColliderDirty(w, *d);
}

// The Box2D body of a rigidbody, created first when it was enabled since the last sync.
b2Body* BodyOf(const Rigidbody& r) {
  BodyData* b = Access::Body(r);
  if (!b) return nullptr;
  World* w = Current();
  // Box2D cannot create bodies while the world is locked, so during a step the result can be null
  // and callers have to check it.
  if (!b->body && w && !w->Locked()) w->Sync();
  return b->body;
}

bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// A kinematic body moved by transform takes along the dynamic bodies resting on its top (a
// touching contact whose normal from the body to the other points upwards), by the same
// displacement; each rider once, however many fixtures touch. Riders move through their
// objects, so the move reaches their bodies (and their colliders) by the normal path.
void CarryRiders(World& w, b2Body* body, b2Vec2 delta) {
  if (!Usable(delta) || (delta.x == 0 && delta.y == 0)) return;
  w.scratchRiders.clear();
  // Riders are gathered first and moved afterwards, so no object moves while the contact list is
  // being walked.
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    b2Body* other = e->other;
    if (other->GetType() != b2_dynamicBody || !c->IsTouching() || !c->IsEnabled()) continue;
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    b2WorldManifold m;
    c->GetWorldManifold(&m);
    // Box2D's normal points from fixture A to fixture B, so it is flipped when the moved body is
    // B.
    b2Vec2 up = c->GetFixtureA()->GetBody() == body ? m.normal : -m.normal;
    // 0.5 is the cosine of 60 degrees: a contact whose normal leans further than that from
    // straight up does not carry.
    if (up.y < 0.5f) continue;
    if (std::find(w.scratchRiders.begin(), w.scratchRiders.end(), other) != w.scratchRiders.end())
      continue;
    w.scratchRiders.push_back(other);
  }
  for (b2Body* other : w.scratchRiders) {
    auto* rider = reinterpret_cast<BodyData*>(other->GetUserData().pointer);
    // The pointer is zero for a body whose destruction is still queued; see DestroyBody.
    if (!rider || !rider->owner || !rider->owner->Owner()) continue;
    SceneObject* obj = rider->owner->Owner();
    Vec3 p = obj->Position();
    obj->SetPosition({p.x + delta.x, p.y + delta.y, p.z});
  }
  w.scratchRiders.clear();
}
}  // namespace

// Compares the exact kind, which is what makes the static_cast valid. Removed components and those
// without body data are skipped.
BodyData* OwnBody(SceneObject* obj) {
  if (!obj) return nullptr;
  const KindInfo* rigidbody = &KindOf<Rigidbody>();
  for (auto& c : obj->Components())
    if (&c->Kind() == rigidbody && !c->IsRemoved())
      if (BodyData* b = Access::Body(*static_cast<Rigidbody*>(c.get()))) return b;
  return nullptr;
}

// The flag keeps a body from being queued twice; SyncBody clears it again.
void MarkBodyDirty(World& w, BodyData& b) {
  if (b.dirty) return;
  b.dirty = true;
  w.dirtyBodies.push_back(&b);
}

// A spring's stiffness is worked out from the masses of its bodies when it is built, so a body
// that changes type or mass gets its joints rebuilt (a spring built while its body was
// kinematic, massless, would otherwise stay slack once the body falls).
void MarkJoints(World& w, const BodyData& b) {
  for (JointData* j : w.joints)
    if (j->a == &b || j->b == &b) {
      j->dirty = true;
      w.pendingJoints = true;
    }
}

void SyncBody(World& w, BodyData& b) {
  ++w.proxyEpoch;
  b.dirty = false;
  Rigidbody& r = *b.owner;
  b2Vec2 pos;
  float angle;
  PoseOf(*r.Owner(), &pos, &angle, nullptr);
  if (!Usable(pos) || !std::isfinite(angle)) return;
  if (!b.body) {
    b2BodyDef def;
    def.type = ToB2(r.bodyType);
    def.position = pos;
    def.angle = angle;
    def.fixedRotation = r.freezeRotation;
    def.bullet = r.continuous;
    def.gravityScale = r.gravityScale;
    def.linearDamping = std::max(0.0f, r.linearDrag);
    def.angularDamping = std::max(0.0f, r.angularDrag);
    def.linearVelocity = b.pendingVelocity;
    def.angularVelocity = b.pendingAngularVelocity;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = w.b2.CreateBody(&def);
    b.massDirty = true;
    w.pendingMass = true;
    MarkSubtreeColliders(w, r.Owner());
    for (JointData* j : w.joints) j->dirty = true;
    w.pendingJoints = true;
  } else {
    if (b.type != r.bodyType) {
      b.body->SetType(ToB2(r.bodyType));
      b.massDirty = true;
      w.pendingMass = true;
      MarkJoints(w, b);
    }
    if (b.freezeRotation != r.freezeRotation) {
      b.body->SetFixedRotation(r.freezeRotation);
      b.massDirty = true;
      w.pendingMass = true;
    }
    if (b.continuous != r.continuous) b.body->SetBullet(r.continuous);
    if (b.gravityScale != r.gravityScale && std::isfinite(r.gravityScale)) {
      b.body->SetGravityScale(r.gravityScale);
      b.body->SetAwake(true);
    }
    if (b.linearDrag != r.linearDrag) b.body->SetLinearDamping(std::max(0.0f, r.linearDrag));
    if (b.angularDrag != r.angularDrag) b.body->SetAngularDamping(std::max(0.0f, r.angularDrag));
    if (b.mass != r.mass) {
      b.massDirty = true;
      w.pendingMass = true;
      MarkJoints(w, b);
    }
    const b2Transform& cur = b.body->GetTransform();
    if (std::fabs(cur.p.x - pos.x) > 1e-6f || std::fabs(cur.p.y - pos.y) > 1e-6f ||
        std::fabs(b2Rot(angle).s - cur.q.s) > 1e-7f ||
        std::fabs(b2Rot(angle).c - cur.q.c) > 1e-7f) {
      if (r.bodyType == BodyType::Kinematic && b.body->GetType() == b2_kinematicBody)
        CarryRiders(w, b.body, pos - cur.p);
      b.body->SetTransform(pos, angle);
      if (r.bodyType != BodyType::Static) b.body->SetAwake(true);
      WakeTouching(b.body);
    }
  }
  b.type = r.bodyType;
  b.mass = r.mass;
  b.gravityScale = r.gravityScale;
  b.linearDrag = r.linearDrag;
  b.angularDrag = r.angularDrag;
  b.freezeRotation = r.freezeRotation;
  b.continuous = r.continuous;
  b.syncedPos = b.body->GetPosition();
  b.syncedAngle = b.body->GetAngle();
}

// Mass comes from the `mass` field, its distribution from the shapes. Fixtures carry no density,
// so Box2D's own mass resets never run its inertia asserts; the sums here are in double.
void ApplyMass(BodyData& b) {
  b.massDirty = false;
  if (!b.body || b.body->GetType() != b2_dynamicBody) return;
  double m = 0, cx = 0, cy = 0, inertia = 0;  // at density 1, inertia about the body origin
  for (b2Fixture* f = b.body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      auto* poly = static_cast<const b2PolygonShape*>(shape);
      double area = 0;
      for (int i = 0; i < poly->m_count; ++i) {
        const b2Vec2& p = poly->m_vertices[i];
        const b2Vec2& q = poly->m_vertices[(i + 1) % poly->m_count];
        // Shoelace formula: a 2 by 1 box with counterclockwise vertices sums to 2.
        area += 0.5 * (double(p.x) * q.y - double(q.x) * p.y);
      }
      if (area <= 1e-6) continue;  // Box2D asserts on massless polygons
    } else if (shape->GetType() != b2Shape::e_circle) {
      continue;  // edges have no area
    }
    b2MassData md;
    shape->ComputeMass(&md, 1.0f);
    m += md.mass;
    cx += double(md.mass) * md.center.x;
    cy += double(md.mass) * md.center.y;
    inertia += md.I;
  }
  // A mass of zero or below becomes 0.0001, and one that is not finite becomes 1.
  float mass = std::isfinite(b.owner->mass) ? std::max(1e-4f, b.owner->mass) : 1.0f;
  b2MassData out;
  out.mass = mass;
  out.center.SetZero();
  out.I = 0;
  // Without any area the centre stays at the body origin and the inertia at 0, so torque does not
  // turn the body.
  if (m > 0) {
    cx /= m;
    cy /= m;
    out.center.Set(float(cx), float(cy));
    double c2 = cx * cx + cy * cy;
    // Example: a 2 by 1 box centred at (1, 0) on a body of mass 4. The sums are m = 2 and inertia
    // = 0.833 + 2 = 2.833, so c2 = 1 and central = (2.833 - 2) * 4 / 2 = 1.667. Box2D expects
    // inertia about the body origin, so out.I = 1.667 + 4 = 5.667.
    double central = (inertia - m * c2) * (mass / m);  // about the centre, at the body's mass
    // Box2D subtracts mass * |c|^2 again in float: keep a margin it cannot round away.
    if (!b.freezeRotation && central > 1e-5 * (1 + mass * c2)) out.I = float(central + mass * c2);
  }
  b.body->SetMassData(&out);
}

void DestroyBody(World& w, BodyData& b) {
  ++w.proxyEpoch;
  ++w.fixtureEpoch;
  for (JointData* j : w.joints)
    if (j->joint && (j->a == &b || j->b == &b)) {
      DestroyJoint(w, *j);
      j->dirty = true;
      w.pendingJoints = true;
    }
  std::vector<ColliderData*> attached;
  attached.swap(b.colliders);
  for (ColliderData* d : attached) {
    ReleaseColliderFixtures(w, *d);
    d->rb = nullptr;
    d->body = nullptr;
    MarkColliderDirty(w, *d);
  }
  if (b.body) {
    if (w.Locked()) {
      b2Body* body = b.body;
      body->GetUserData().pointer = 0;
      w.deferred.push_back([&w, body] { w.b2.DestroyBody(body); });
    } else {
      w.b2.DestroyBody(b.body);
    }
  }
  b.body = nullptr;
}

// Copies poses from Box2D to the scene after a step. Static, sleeping and unmoved bodies are
// skipped, which leaves their objects' transforms untouched.
void WriteBack(World& w) {
  for (BodyData* b : w.bodies) {
    b2Body* body = b->body;
    if (!body || body->GetType() == b2_staticBody || !body->IsAwake()) continue;
    b2Vec2 p = body->GetPosition();
    float a = body->GetAngle();
    if (p == b->syncedPos && a == b->syncedAngle) continue;
    SceneObject* obj = b->owner->Owner();
    // Makes OnTransformChanged ignore the moves made here; otherwise the body would be marked
    // dirty by its own simulation result.
    w.writingBack = b;
    if (!(p == b->syncedPos)) {
      Vec3 cur = obj->Position();
      obj->SetPosition({p.x, p.y, cur.z});
    }
    if (a != b->syncedAngle) {
      // A turn about the world z axis turns the 2D pose by the same angle whatever the facing.
      float delta = (a - b->syncedAngle) * kRad2Deg;
      // Only the change since the last sync is applied: from 0.5 to 0.6 rad the object turns by
      // about 5.73 degrees, and its other rotation is kept.
      obj->SetRotation(Quat::AngleAxis(delta, {0, 0, 1}) * obj->Rotation());
    }
    w.writingBack = nullptr;
    b->syncedPos = p;
    b->syncedAngle = a;
    // Unlimited queries reach as far as anything has been.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) w.GrowBounds(f->GetAABB(0));
  }
}

}  // namespace physics_detail

using namespace physics_detail;

// --- Rigidbody ---

Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      gravityScale(o.gravityScale),
      linearDrag(o.linearDrag),
      angularDrag(o.angularDrag),
      freezeRotation(o.freezeRotation),
      continuous(o.continuous) {}

// Covers a rigidbody destroyed while enabled; the world's list would otherwise keep data whose
// owner is gone.
Rigidbody::~Rigidbody() {
  if (bodyData_ && Current()) OnDisable();
}

// Creates only the bookkeeping; the Box2D body follows at the next sync or on first use through
// BodyOf. A second call while enabled does nothing.
void Rigidbody::OnEnable() {
  World* w = Current();
  if (!w || bodyData_) return;
  auto* b = new BodyData();
  b->owner = this;
  b->liveIndex = static_cast<int32_t>(w->bodies.size());
  w->bodies.push_back(b);
  bodyData_ = b;
  b->dirty = false;
  MarkBodyDirty(*w, *b);
  // Colliders below now belong to this body.
  MarkSubtreeColliders(*w, Owner());
}

void Rigidbody::OnDisable() {
  World* w = Current();
  if (!w || !bodyData_) return;
  BodyData* b = bodyData_;
  DestroyBody(*w, *b);
  // The data is deleted below, so no queue entry may still point to it.
  for (auto& p : w->dirtyBodies)
    if (p == b) p = nullptr;
  w->dirtyBodies.erase(std::remove(w->dirtyBodies.begin(), w->dirtyBodies.end(), nullptr),
                       w->dirtyBodies.end());
  // Removal by swapping: with five bodies and index 1 leaving, the body at 4 moves to 1 and its
  // liveIndex is updated. This also works when the leaving body is itself the last.
  BodyData* last = w->bodies.back();
  w->bodies[b->liveIndex] = last;
  last->liveIndex = b->liveIndex;
  w->bodies.pop_back();
  // Cleared before the colliders are marked, so that a search for their body no longer finds this
  // one.
  bodyData_ = nullptr;
  delete b;
  // Colliders below fall back to an outer body or become static.
  if (Owner()) MarkSubtreeColliders(*w, Owner());
}

void Rigidbody::OnRemove() {}

void Rigidbody::OnTransformChanged() {
  World* w = Current();
  BodyData* b = bodyData_;
  if (!w || !b || w->writingBack == b) return;
  MarkBodyDirty(*w, *b);
}

Vec2 Rigidbody::Velocity() const {
  if (b2Body* body = BodyOf(*this)) return FromB2(body->GetLinearVelocity());
  BodyData* b = bodyData_;
  return b ? FromB2(b->pendingVelocity) : Vec2{};
}

void Rigidbody::SetVelocity(Vec2 v) {
  if (!Finite(v)) return;
  BodyData* b = bodyData_;
  if (!b) return;
  // Stored before BodyOf, which may create the body from it. If the world is locked and there is
  // no body yet, the value waits here until creation.
  b->pendingVelocity = ToB2(v);
  if (b2Body* body = BodyOf(*this)) {
    body->SetLinearVelocity(ToB2(v));
    // Box2D wakes a body only for a nonzero velocity; this wakes it for zero too.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
  }
}

float Rigidbody::AngularVelocity() const {
  if (b2Body* body = BodyOf(*this)) return body->GetAngularVelocity() * kRad2Deg;
  BodyData* b = bodyData_;
  return b ? b->pendingAngularVelocity * kRad2Deg : 0.0f;
}

void Rigidbody::SetAngularVelocity(float degPerSec) {
  if (!std::isfinite(degPerSec)) return;
  BodyData* b = bodyData_;
  if (!b) return;
  // Kept in radians as Box2D uses them: 180 degrees per second is stored as about 3.14.
  b->pendingAngularVelocity = degPerSec * kDeg2Rad;
  if (b2Body* body = BodyOf(*this)) body->SetAngularVelocity(degPerSec * kDeg2Rad);
}

namespace {
// The setters write the field first, then come here. Outside a step the change reaches Box2D at
// once; during a step it stays queued for a later sync.
void ApplySettings(Rigidbody& r) {
  World* w = Current();
  BodyData* b = Access::Body(r);
  if (!w || !b) return;
  MarkBodyDirty(*w, *b);
  if (!w->Locked()) w->Sync();
}
}  // namespace

void Rigidbody::SetBodyType(BodyType t) {
  bodyType = t;
  ApplySettings(*this);
}

void Rigidbody::SetGravityScale(float s) {
  if (!std::isfinite(s)) return;
  gravityScale = s;
  ApplySettings(*this);
}

void Rigidbody::SetFreezeRotation(bool f) {
  freezeRotation = f;
  ApplySettings(*this);
}

// Zero and negative values are stored as given; ApplyMass raises them to its minimum.
void Rigidbody::SetMass(float m) {
  if (!std::isfinite(m)) return;
  mass = m;
  ApplySettings(*this);
}

// Has no effect on static and kinematic bodies, nor while the body cannot be created yet. Unlike a
// velocity, a force is not kept for later. Modes other than Force act as an impulse.
void Rigidbody::AddForce(Vec2 force, ForceMode mode) {
  if (!Finite(force)) return;
  b2Body* body = BodyOf(*this);
  if (!body || body->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::Force)
    body->ApplyForceToCenter(ToB2(force), true);
  else
    body->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody::AddRelativeForce(Vec2 force, ForceMode mode) {
  if (!Finite(force) || !Owner()) return;
  // The direction is turned with the object in 3D and its z part dropped, so a tilted object
  // passes on less of the force.
  Vec3 d = Owner()->TransformDirection({force.x, force.y, 0});
  AddForce({d.x, d.y}, mode);
}

void Rigidbody::AddTorque(float torque, ForceMode mode) {
  if (!std::isfinite(torque)) return;
  b2Body* body = BodyOf(*this);
  if (!body || body->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode::Force)
    body->ApplyTorque(torque, true);
  else
    body->ApplyAngularImpulse(torque, true);
}

void Rigidbody::Describe() {
  Register<Rigidbody>("Rigidbody")
      .Base<Component>()
      .Field("bodyType", &Rigidbody::bodyType)
      .Field("mass", &Rigidbody::mass)
      .Field("gravityScale", &Rigidbody::gravityScale)
      .Field("linearDrag", &Rigidbody::linearDrag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("freezeRotation", &Rigidbody::freezeRotation)
      .Field("continuous", &Rigidbody::continuous);
}

}  // namespace engine
