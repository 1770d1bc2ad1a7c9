// 2D physics over Box2D: colliders, bodies, a spring joint, layer collision, queries and
// trigger volumes. Positions in world units, angles in degrees, times in scaled seconds.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"

namespace engine {

class Collider;
class Rigidbody;

namespace physics_detail {
struct ColliderData;
struct BodyData;
struct JointData;
struct Access;
}  // namespace physics_detail

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// One query hit. Empty (collider null, converts to false) when nothing was hit.
struct RaycastHit2D {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;  // along the query, in world units; 0 when the origin starts inside
  float fraction = 0;  // distance / query length (0 for unlimited queries starting inside)
  explicit operator bool() const { return collider != nullptr; }
  SceneObject* Object() const;  // the collider's object
};

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };

// Base of every collider. A collider belongs to the body on its own object or nearest
// ancestor, or to an implicit static body. Its pose follows every transform write at once
// (including layer changes); a disabled collider or one on an inactive object is absent from
// queries and triggers. Fields written directly (offset, size, radius, points, isTrigger,
// friction, bounciness) reach queries by the next frame or physics step (at once while the
// collider is new this frame, as content fills it in); SetTrigger takes effect at once.
// Trigger callbacks go to the enabled components of the collider's own object.
class Collider : public Component {
 public:
  static void Describe();
  bool isTrigger = false;
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;

  // Switches the trigger flag at run time (takes effect at once).
  void SetTrigger(bool trigger);
  // World-space bounding box (always a positive box, whatever the scale and facing).
  Bounds2 GetBounds() const;
  // The body this collider belongs to, or null for a static collider.
  Rigidbody* AttachedBody() const;
  void OnEnable() override;
  void OnDisable() override;
  void OnRemove() override;
  void OnTransformChanged() override;
  ~Collider() override;

 protected:
  Collider() = default;
  Collider(const Collider& o);

 private:
  friend struct physics_detail::Access;
  physics_detail::ColliderData* shapeData_ = nullptr;  // the engine-side shape
};

class BoxCollider : public Collider {
 public:
  static void Describe();
  Vec2 size{1, 1};
  // The box's size in world units (size times the absolute lossy scale).
  Vec2 WorldSize() const;
};

class CircleCollider : public Collider {
 public:
  static void Describe();
  float radius = 0.5f;
};

// A polygon in the object's local axes. Convex outlines of at most 8 vertices map to one Box2D
// shape; others are split with physics::MakeConvexPieces (degenerate ones are logged, unhit).
class PolygonCollider : public Collider {
 public:
  static void Describe();
  std::vector<Vec2> points;
};

// An open chain of line segments (ground outlines), solid from both sides; rays and shapes
// hit it, but it has no inside (never reported at distance 0 by a start inside).
class EdgeCollider : public Collider {
 public:
  static void Describe();
  std::vector<Vec2> points;
};

// A simulated body. Dynamic bodies write their position (x, y; z is kept) and z rotation back
// to the object after each physics step; a move by transform teleports the body (it gives the
// body no velocity). A kinematic body moved by transform carries the dynamic bodies resting on
// its top by the same displacement (not its turn), so crates ride a moving platform. Field writes
// reach the body by the next physics step; the setters apply at once. Velocity and forces are
// ignored while the component is disabled or its object inactive.
class Rigidbody : public Component {
 public:
  static void Describe();
  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  float angularDrag = 0.05f;
  bool freezeRotation = false;
  bool continuous = false;  // continuous collision detection

  Vec2 Velocity() const;  // world units per second
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;  // degrees per second, counter-clockwise
  void SetAngularVelocity(float degPerSec);
  void SetBodyType(BodyType t);
  void SetGravityScale(float s);
  void SetFreezeRotation(bool f);
  void SetMass(float m);
  bool IsKinematic() const { return bodyType == BodyType::Kinematic; }
  // Force mode: Δv = F · step / mass over the next step. Impulse: Δv = F / mass at once.
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // Force in the body's own axes (turned with its rotation and facing).
  void AddRelativeForce(Vec2 force, ForceMode mode = ForceMode::Force);
  // Torque about z (Box2D units: radians); ignored with frozen rotation.
  void AddTorque(float torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  void OnRemove() override;
  void OnTransformChanged() override;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);  // copies the settings, not the engine-side body
  ~Rigidbody() override;

 private:
  friend struct physics_detail::Access;
  physics_detail::BodyData* bodyData_ = nullptr;  // the engine-side body
};

// A spring between the body on this object and the body on `connectedBody`'s object (or the
// world point `connectedAnchor` when none). `anchor` and `connectedAnchor` are in each object's
// local axes; `distance` is the rest length; `frequency` in Hz (0: a rigid rod); the joint
// waits while either body is missing.
class SpringJoint : public Component {
 public:
  static void Describe();
  ObjectRef connectedBody;
  Vec2 anchor;
  Vec2 connectedAnchor;
  float distance = 1;
  float frequency = 1;
  float dampingRatio = 0;
  bool enableCollision = false;  // whether the two connected bodies still collide
  void OnEnable() override;
  void OnDisable() override;
  void OnRemove() override;

  SpringJoint() = default;
  SpringJoint(const SpringJoint& o);  // copies the settings, not the engine-side joint
  ~SpringJoint() override;

 private:
  friend struct physics_detail::Access;
  physics_detail::JointData* jointData_ = nullptr;  // the engine-side joint
};

// Queries: usable at any time, from any hook; they see every transform write made so far.
// Each takes a layer mask; triggers are reported; a collider containing the start is reported
// at distance 0 with the start as point and the normal against the query; NaN or unusable
// input gives no hits; each collider is hit at most once (its nearest hit). Shape casts stop
// about 0.01 short of polygons (Box2D's skin). Without an installed world they find nothing.
namespace physics {
// Nearest hit along a ray (distance may be kInfinity).
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                     LayerMask mask = LayerMask::All());
// Every hit along a ray, nearest first. The vector form reuses `out` (cleared first).
std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                     LayerMask mask = LayerMask::All());
int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
               std::vector<RaycastHit2D>& out);
RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask = LayerMask::All());
std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, LayerMask mask = LayerMask::All());
// Shape casts; zero distance or direction works as an overlap test (hits at distance 0, point
// inside the hit collider near the centre). A circle without radius is a ray.
RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                        LayerMask mask = LayerMask::All());
std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                        LayerMask mask = LayerMask::All());
RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction, float distance,
                     LayerMask mask = LayerMask::All());
std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                     float distance, LayerMask mask = LayerMask::All());
// Overlaps (touching counts); the single forms return the earliest enabled collider.
Collider* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::All());
Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::All());
std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius,
                                        LayerMask mask = LayerMask::All());
Collider* OverlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask = LayerMask::All());
std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg,
                                     LayerMask mask = LayerMask::All());

// A run of ray casts close together, such as a mover's probes around its box: the first cast
// after Begin gathers the colliders near `area`, and every cast after it visits only those.
// Each cast gives exactly what physics::RaycastAll gives for the same ray; a ray reaching
// outside the area, or a cast after the world changed (a transform write, a new or removed
// collider, a step), takes the ordinary path. Reuses its storage: keep one per mover.
class RayBatch {
 public:
  void Begin(Bounds2 area);
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                 std::vector<RaycastHit2D>& out);

 private:
  std::vector<int32_t> proxies_;
  Bounds2 area_;
  bool pending_ = false;     // area set, colliders not gathered yet
  uint64_t generation_ = 0;  // world and its proxy epoch at the gathering (0: none)
  uint64_t epoch_ = 0;
};

// World gravity in units per second squared (default (0, -9.81)).
Vec2 Gravity();
void SetGravity(Vec2 g);
// The layer collision matrix (also filters trigger pairs). Changes apply at once, to existing
// contacts too. InstallPhysics resets it to "everything collides" and gravity to (0, -9.81).
void SetLayerCollision(int layerA, int layerB, bool collide);
bool GetLayerCollision(int layerA, int layerB);

// Splits a simple polygon outline (either winding, possibly concave) into convex pieces of at
// most 8 vertices each, counter-clockwise. Returns empty and sets `error` (when given) for
// degenerate input: fewer than 3 distinct points, all points collinear, zero area, or edges
// that cross. Callable at any time (no world needed).
std::vector<std::vector<Vec2>> MakeConvexPieces(const std::vector<Vec2>& outline,
                                                std::string* error);
}  // namespace physics

// Creates the physics world for `engine` and hooks it into the frame: the world steps in
// Phase::PhysicsStep (the fixed step), then bodies write back, then trigger callbacks run.
// Call once after the engine is constructed (again for the same engine: no effect; for a new
// engine: replaces the previous world); components enabled before the call join the world.
// The world goes with the engine. Also registers the
// kinds "Collider", "BoxCollider", "CircleCollider", "PolygonCollider", "EdgeCollider",
// "Rigidbody" and "SpringJoint" and the enums "BodyType" and "ForceMode" for content.
void InstallPhysics(Engine& engine);
// Registers the physics kinds and enums for content without a world (InstallPhysics does too).
void RegisterPhysicsKinds();

}  // namespace engine
