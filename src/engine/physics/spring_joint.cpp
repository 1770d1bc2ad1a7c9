// The spring joint: a Box2D distance joint with a spring, built once both bodies exist and
// rebuilt when its settings or bodies change.
#include <algorithm>
#include <cmath>

#include "engine/core/fields.h"
#include "engine/physics/detail/world.h"

namespace engine {
namespace physics_detail {

// Enabling a SpringJoint adds a JointData record to the world's joints list and raises
// pendingJoints; SyncJoint later turns the record into a Box2D joint, and disabling removes both.
// The record outlives any single Box2D joint, since each sync drops the old joint and may end
// without a new one. Clearing the joint and body pointers together keeps the record from referring
// to a destroyed joint.
void DestroyJoint(World& w, JointData& j) {
  if (j.joint) w.b2.DestroyJoint(j.joint);
  j.joint = nullptr;
  j.a = j.b = nullptr;
}

void SyncJoint(World& w, JointData& j) {
  if (j.joint) DestroyJoint(w, j);
  SpringJoint& s = *j.owner;
  // The settings are copied before any early return, so the record reflects this attempt even when
  // no joint results.
  j.connected = s.connectedBody;
  j.anchor = s.anchor;
  j.connectedAnchor = s.connectedAnchor;
  j.distance = s.distance;
  j.frequency = s.frequency;
  j.dampingRatio = s.dampingRatio;
  j.enableCollision = s.enableCollision;
  j.dirty = false;
  BodyData* a = OwnBody(s.Owner());
  SceneObject* other = s.connectedBody.Get();
  BodyData* b = other ? OwnBody(other) : nullptr;
  // Waits (dirty) until both bodies exist; body creation marks joints again.
  if (!a || !a->body || (other && (!b || !b->body)) || a == b) return;
  Vec3 wa = s.Owner()->TransformPoint({s.anchor.x, s.anchor.y, 0});
  Vec3 wb = other ? other->TransformPoint({s.connectedAnchor.x, s.connectedAnchor.y, 0})
                  : Vec3{s.connectedAnchor.x, s.connectedAnchor.y, 0};
  if (!Usable(b2Vec2(wa.x, wa.y)) || !Usable(b2Vec2(wb.x, wb.y))) return;
  b2DistanceJointDef def;
  b2Body* bodyB = b ? b->body : w.ground;
  def.Initialize(a->body, bodyB, {wa.x, wa.y}, {wb.x, wb.y});
  // Initialize has set def.length to the current gap between the anchors, which serves when
  // distance is not finite. Zero or negative distances rise to b2_linearSlop.
  float length = std::isfinite(s.distance) ? std::max(s.distance, b2_linearSlop) : def.length;
  def.length = length;
  def.collideConnected = s.enableCollision;
  if (s.frequency > 0 && std::isfinite(s.frequency)) {
    def.minLength = 0;
    def.maxLength = 1e6f;
    float ratio = std::isfinite(s.dampingRatio) ? std::max(0.0f, s.dampingRatio) : 0.0f;
    // Stiffness and damping are derived from the frequency, the ratio and the masses of both
    // bodies; the wide length limits leave the spring free to stretch.
    b2LinearStiffness(def.stiffness, def.damping, s.frequency, ratio, a->body, bodyB);
  } else {
    // No frequency: a rigid rod of the given length.
    def.minLength = def.maxLength = length;
    def.stiffness = def.damping = 0;
  }
  j.joint = static_cast<b2DistanceJoint*>(w.b2.CreateJoint(&def));
  j.a = a;
  j.b = b;
  // A sleeping body would not respond to the new joint.
  a->body->SetAwake(true);
}

}  // namespace physics_detail

using namespace physics_detail;

// --- SpringJoint ---

SpringJoint::SpringJoint(const SpringJoint& o)
    : Component(o),
      connectedBody(o.connectedBody),
      anchor(o.anchor),
      connectedAnchor(o.connectedAnchor),
      distance(o.distance),
      frequency(o.frequency),
      dampingRatio(o.dampingRatio),
      enableCollision(o.enableCollision) {}

SpringJoint::~SpringJoint() {
  // Without a current world there is no list to leave.
  if (jointData_ && Current()) OnDisable();
}

void SpringJoint::OnEnable() {
  World* w = Current();
  // An existing record makes a repeated enable harmless.
  if (!w || jointData_) return;
  auto* j = new JointData();
  j->owner = this;
  j->liveIndex = static_cast<int32_t>(w->joints.size());
  w->joints.push_back(j);
  jointData_ = j;
  w->pendingJoints = true;
}

void SpringJoint::OnDisable() {
  World* w = Current();
  if (!w || !jointData_) return;
  JointData* j = jointData_;
  // Box2D forbids destroying joints during a step, so that is queued. The closure captures the
  // Box2D joint, not the record, which is deleted below.
  if (w->Locked()) {
    b2Joint* joint = j->joint;
    if (joint) w->deferred.push_back([w, joint] { w->b2.DestroyJoint(joint); });
    j->joint = nullptr;
  } else {
    DestroyJoint(*w, *j);
  }
  // The last record fills the freed slot: removing A from A, B, C gives C, B, and C's liveIndex
  // becomes 0. Later removals depend on that index.
  JointData* last = w->joints.back();
  w->joints[j->liveIndex] = last;
  last->liveIndex = j->liveIndex;
  w->joints.pop_back();
  jointData_ = nullptr;
  delete j;
}

void SpringJoint::OnRemove() {}

void SpringJoint::Describe() {
  Register<SpringJoint>("SpringJoint")
      .Base<Component>()
      .Field("connectedBody", &SpringJoint::connectedBody)
      .Field("anchor", &SpringJoint::anchor)
      .Field("connectedAnchor", &SpringJoint::connectedAnchor)
      .Field("distance", &SpringJoint::distance)
      .Field("frequency", &SpringJoint::frequency)
      .Field("dampingRatio", &SpringJoint::dampingRatio)
      .Field("enableCollision", &SpringJoint::enableCollision);
}

}  // namespace engine
