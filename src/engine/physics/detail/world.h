// Engine-side state of the physics module: the Box2D world of the engine in use, the live
// colliders, bodies and joints, their lazy synchronisation with the scene and the trigger pairs.
// Internal to src/engine/physics.
#pragma once

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/physics.h"

namespace engine::physics_detail {

struct BodyData;

// Geometry of a collider in its body's frame, kept to tell real changes from float noise.
// The physics module's way to the engine-side data its components keep privately.
struct Access {
  static ColliderData*& Shape(Collider& c) { return c.shapeData_; }
  static ColliderData* Shape(const Collider& c) { return c.shapeData_; }
  static BodyData*& Body(Rigidbody& r) { return r.bodyData_; }
  static BodyData* Body(const Rigidbody& r) { return r.bodyData_; }
  static JointData*& Joint(SpringJoint& j) { return j.jointData_; }
};

struct ShapeKey {
  int kind = 0;                // 0 box, 1 circle, 2 polygon, 3 edge
  std::vector<b2Vec2> points;  // box corners, circle centre, polygon or edge points (body frame)
  float radius = 0;
  bool trigger = false;
  int layer = 0;
  float friction = 0, bounciness = 0;
};

// The fields of a collider as last seen, to notice direct field writes. Kept in one array
// beside the live colliders, so the per-frame look reads them in a row.
struct FieldStamp {
  const Collider* owner = nullptr;
  int kind = 0;
  bool plain = false;  // no stamped value is NaN: equal bits then mean equal values
  bool isTrigger = false;
  Vec2 offset;
  Vec2 size;
  float radius = 0;
  float friction = 0, bounciness = 0;
  std::vector<Vec2> points;
};

struct ColliderData {
  Collider* owner = nullptr;
  uint32_t id = 0;
  int kind = 0;
  int layer = 0;
  bool trigger = false;
  bool dirty = false;
  bool recent = false;  // enabled since the last field scan (content may still be filling it)
  bool reportedBadShape = false;
  int32_t liveIndex = -1;
  BodyData* rb = nullptr;  // the rigidbody it belongs to, or null (own static body)
  b2Body* body = nullptr;  // own static body, or rb->body
  std::vector<b2Fixture*> fixtures;
  ShapeKey key;
  uint32_t stamp = 0;  // query dedupe
  int32_t hitIndex = -1;
  uint32_t pairCount = 0;
};

struct BodyData {
  Rigidbody* owner = nullptr;
  b2Body* body = nullptr;
  bool dirty = true;
  bool massDirty = true;
  int32_t liveIndex = -1;
  b2Vec2 syncedPos{0, 0};
  float syncedAngle = 0;  // radians
  // Settings as applied to the Box2D body.
  BodyType type = BodyType::Dynamic;
  float mass = 1, gravityScale = 1, linearDrag = 0, angularDrag = 0;
  bool freezeRotation = false, continuous = false;
  b2Vec2 pendingVelocity{0, 0};
  float pendingAngularVelocity = 0;  // radians per second
  std::vector<ColliderData*> colliders;
};

struct JointData {
  SpringJoint* owner = nullptr;
  b2DistanceJoint* joint = nullptr;
  BodyData* a = nullptr;
  BodyData* b = nullptr;
  bool dirty = true;
  ObjectRef connected;
  Vec2 anchor, connectedAnchor;
  float distance = 0, frequency = 0, dampingRatio = 0;
  bool enableCollision = false;
  int32_t liveIndex = -1;
};

// One overlapping collider pair (a->id < b->id).
struct Pair {
  uint64_t key = 0;
  ColliderData* a = nullptr;
  ColliderData* b = nullptr;
  bool entered = false;
};

enum class TriggerEvent { Enter, Stay, Exit };

struct PendingExit {
  Collider* a;
  Collider* b;
};

struct TriggerRec {
  TriggerEvent type;
  uint64_t key;
  Collider* a;
  Collider* b;
};

// The broadphase proxies of each layer, so a query whose mask selects few colliders can test
// them directly instead of walking the tree. Rebuilt after any proxy is created or destroyed.
struct LayerIndex {
  std::vector<int32_t> proxies[kLayerCount];
  uint32_t multi = 0;  // layers holding a collider with more than one proxy
  uint64_t epoch = 0;  // World::fixtureEpoch it was built at (0: not built)
  int32_t proxyCount = -1;
};

class LayerFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
  uint32_t matrix[kLayerCount];
};

struct World {
  explicit World(Engine& e);
  ~World();

  Engine* engine;
  uint64_t generation;
  b2World b2;
  LayerFilter filter;
  b2Body* ground = nullptr;  // anchor body for joints to a world point
  std::vector<ColliderData*> colliders;
  std::vector<FieldStamp> stamps;  // stamps[i] belongs to colliders[i]
  std::vector<BodyData*> bodies;
  std::vector<JointData*> joints;
  std::vector<ColliderData*> dirtyColliders;
  std::vector<ColliderData*> recentColliders;
  std::vector<BodyData*> dirtyBodies;
  std::vector<std::function<void()>> deferred;  // Box2D work asked for while the world steps
  uint32_t nextId = 1;
  uint32_t queryStamp = 0;
  // Bumped by anything that may add, remove or move a broadphase proxy (RayBatch validity).
  uint64_t proxyEpoch = 0;
  // Bumped by anything that may create or destroy a broadphase proxy (LayerIndex validity).
  uint64_t fixtureEpoch = 1;
  LayerIndex layerIndex;
  size_t fewProxies = 16;  // a query whose mask selects at most this many proxies tests them
  std::vector<int32_t> scratchProxies;
  b2AABB bounds{};
  bool hasBounds = false;
  BodyData* writingBack = nullptr;
  bool lateInFrame = true;  // past the drawing phase (removed memory may go before next step)
  bool stepping = false;
  bool pendingMass = false;    // some body's mass needs recomputing
  bool pendingJoints = false;  // some joint needs (re)building
  bool dispatching = false;
  std::vector<Pair> pairs;  // sorted by key
  std::vector<Pair> scratchPairs;
  std::vector<PendingExit> pendingExits;
  std::vector<TriggerRec> events;
  std::vector<RaycastHit2D> scratchHits;
  std::vector<b2Body*> scratchRiders;  // bodies carried by the kinematic body being moved
  ShapeKey scratchKey;
  int systemIds[3] = {0, 0, 0};

  // Brings Box2D up to date with every transform and setting written since the last call.
  void Sync();
  // Notices fields written directly on components (run once per frame and per step).
  void ScanFields();
  void Step(float dt);
  void GrowBounds(const b2AABB& box);
  bool Locked() const { return b2.IsLocked() || stepping; }
};

// The world of the engine in use, or null when physics is not installed.
World* Current();

// Collider and body bookkeeping (colliders.cpp, bodies.cpp).
void SyncCollider(World& w, ColliderData& d);
void ReleaseColliderFixtures(World& w, ColliderData& d);
void FreeCollider(World& w, ColliderData* d);
void SyncBody(World& w, BodyData& b);
void ApplyMass(BodyData& b);
void DestroyBody(World& w, BodyData& b);
void SyncJoint(World& w, JointData& j);
void DestroyJoint(World& w, JointData& j);
void WriteBack(World& w);
// World placement of an object as a 2D rigid pose: origin, angle (radians) and the remaining
// linear part (scale and mirroring) in the pose's frame, column-major.
void PoseOf(const SceneObject& o, b2Vec2* origin, float* angle, float linear[4]);
void MarkColliderDirty(World& w, ColliderData& d);
void MarkBodyDirty(World& w, BodyData& b);
// The live rigidbody on `obj` itself, or null.
BodyData* OwnBody(SceneObject* obj);
// The nearest live rigidbody on `obj` or its ancestors.
BodyData* FindBody(SceneObject* obj);
// `kind`: ColliderData::kind of the collider.
bool FieldsChanged(const Collider& c, int kind, const FieldStamp& f);
void StampFields(const Collider& c, int kind, FieldStamp& f);
// Marks dirty every collider whose fields changed since they were stamped.
void ScanColliderFields(World& w);

// Trigger pairs (triggers.cpp).
void RunTriggerPass(World& w);
void DropPairsOf(World& w, ColliderData& d);
void FlushPendingExits(World& w);

// Colliders gathered near an area for a run of ray casts (see RayBatch).
struct RayCandidates {
  const int32_t* proxies = nullptr;  // broadphase proxies, in the tree's query order
  size_t count = 0;
  b2AABB area{};
  uint64_t generation = 0;  // world and proxy epoch they were gathered in
  uint64_t epoch = 0;
};
// Every hit along a ray into `out` (unsorted, fractions set). With `near` still current and
// holding the whole ray, only its proxies are visited, with the tree's own tests and order.
void RayHits(World& w, Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool nearest,
             std::vector<RaycastHit2D>& out, const RayCandidates* near = nullptr);
void SortHits(std::vector<RaycastHit2D>& hits);

// Strict overlap of two fixture children (touching counts; no polygon skin).
bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b,
                   int childB, const b2Transform& xb, b2Vec2* pointOnA = nullptr);
float TrueRadius(const b2Shape& s);

// Coordinates beyond this are treated like NaN: Box2D's tree asserts on overflowing boxes.
inline constexpr float kMaxCoordinate = 1e7f;
inline bool Usable(b2Vec2 v) {
  return std::fabs(v.x) < kMaxCoordinate && std::fabs(v.y) < kMaxCoordinate;  // false for NaN
}
// Wakes the bodies touching `body` (Box2D leaves sleeping bodies where a teleport left them).
void WakeTouching(b2Body* body);

inline b2Vec2 ToB2(Vec2 v) {
  return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
  return {v.x, v.y};
}
inline ColliderData* DataOf(b2Fixture* f) {
  return reinterpret_cast<ColliderData*>(f->GetUserData().pointer);
}

}  // namespace engine::physics_detail
