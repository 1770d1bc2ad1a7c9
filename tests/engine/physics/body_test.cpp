#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"

namespace engine::testing {
namespace {

class BodyTest : public PhysicsTest {
 protected:
  // Runs exactly `n` physics steps (one per frame of 0.02 s).
  void Steps(int n) { E().StepFrames(n, 0.02); }
  Rigidbody* Floating(const std::string& name, Vec2 pos, float mass = 1) {
    auto* rb = Body(Box(name, pos), BodyType::Dynamic);
    rb->SetGravityScale(0);
    rb->SetMass(mass);
    return rb;
  }
};

TEST_F(BodyTest, ForcesAndImpulses) {
  struct Case {
    const char* what;
    float mass;
    ForceMode mode;
    bool relative;
    Vec3 euler;
    Vec2 force;
    Vec2 expect;  // velocity after one step
  };
  const Case cases[] = {
      {"300 for one step on mass 1", 1, ForceMode::Force, false, {}, {0, 300}, {0, 6}},
      {"mass 2 halves it", 2, ForceMode::Force, false, {}, {0, 300}, {0, 3}},
      {"impulse", 2, ForceMode::Impulse, false, {}, {4, 0}, {2, 0}},
      {"relative, turned 90", 1, ForceMode::Force, true, {0, 0, 90}, {300, 0}, {0, 6}},
      {"relative, facing left", 1, ForceMode::Force, true, {0, 180, 0}, {300, 0}, {-6, 0}},
      {"world force ignores facing", 1, ForceMode::Force, false, {0, 180, 0}, {300, 0}, {6, 0}},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Rigidbody* rb = Floating("B", {x += 5, 0}, c.mass);
    rb->Owner()->SetEulerAngles(c.euler);
    rb->SetFreezeRotation(true);
    if (c.relative)
      rb->AddRelativeForce(c.force, c.mode);
    else
      rb->AddForce(c.force, c.mode);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, c.expect.x, 1e-3f);
    EXPECT_NEAR(rb->Velocity().y, c.expect.y, 1e-3f);
    // A force lasts one step only.
    Steps(1);
    EXPECT_NEAR(rb->Velocity().y, c.expect.y, 1e-3f);
  }
  Rigidbody* k = Body(Box("K", {50, 0}), BodyType::Kinematic);
  k->AddForce({0, 300});
  k->AddForce({0, 300}, ForceMode::Impulse);
  k->AddTorque(10);
  Steps(1);
  EXPECT_EQ(k->Velocity(), (Vec2{0, 0}));
  EXPECT_EQ(k->AngularVelocity(), 0);
}

TEST_F(BodyTest, FallsLandsAndWritesItsPoseBack) {
  Box("Ground", {0, -0.5f}, {20, 1});
  SceneObject* o = Box("Crate", {0, 3});
  o->SetPosition({0, 3, -2});
  Body(o, BodyType::Dynamic);
  EXPECT_NEAR(physics::Gravity().y, -9.81f, 1e-6f);
  E().StepFrames(120);
  // Resting on the top face, with Box2D's two polygon skins between them.
  EXPECT_NEAR(o->Position().y, 0.5f, 0.03f);
  EXPECT_EQ(o->Position().z, -2);
  EXPECT_NEAR(o->GetComponent<Rigidbody>()->Velocity().y, 0, 1e-3f);
  // Queries see the written-back pose.
  EXPECT_NEAR(physics::Raycast({0, 5}, {0, -1}).point.y, o->Position().y + 0.5f, 1e-4f);
}

// A kinematic platform moved by transform, one frame at a time, with a crate resting on top
// and a second crate beside it on the ground: the rider follows every leg without sinking in,
// sliding off or being left behind; the crate that only touches the platform's side stays put.
TEST_F(BodyTest, KinematicBodyMovedByTransformCarriesWhatRestsOnIt) {
  Box("Ground", {0, -5.5f}, {100, 1});
  SceneObject* platform = Box("Platform", {0, 0}, {4, 0.5f});
  Body(platform, BodyType::Kinematic);
  SceneObject* crate = Box("Crate", {0, 0.75f});
  Body(crate, BodyType::Dynamic);
  SceneObject* beside = Box("Beside", {-2.6f, -4.5f});
  Body(beside, BodyType::Dynamic);
  Steps(60);
  const float rest = crate->Position().y - platform->Position().y;
  ASSERT_NEAR(rest, 0.75f, 0.03f);
  const float besideX = beside->Position().x;
  struct Leg {
    const char* what;
    Vec2 step;  // per frame of 0.02 s
    int frames;
  };
  const Leg legs[] = {{"right", {0.05f, 0}, 60},
                      {"up", {0, 0.05f}, 40},
                      {"left", {-0.08f, 0}, 40},
                      {"down", {0, -0.05f}, 40},
                      {"diagonal", {0.04f, 0.03f}, 50}};
  for (const Leg& leg : legs) {
    SCOPED_TRACE(leg.what);
    const Vec3 start = crate->Position() - platform->Position();
    for (int i = 0; i < leg.frames; ++i) {
      platform->Translate({leg.step.x, leg.step.y, 0}, Space::World);
      Steps(1);
      const Vec3 rel = crate->Position() - platform->Position();
      ASSERT_NEAR(rel.x, start.x, 0.02f) << "frame " << i;
      ASSERT_NEAR(rel.y, rest, 0.03f) << "frame " << i;
    }
  }
  EXPECT_NEAR(beside->Position().x, besideX, 1e-3f);
  // Still: no drift once the platform stops.
  const Vec3 rel = crate->Position() - platform->Position();
  Steps(30);
  EXPECT_NEAR((crate->Position() - platform->Position()).x, rel.x, 1e-3f);
}

TEST_F(BodyTest, TypeSwitchingAtRunTime) {
  Rigidbody* rb = Body(Box("B", {0, 0}), BodyType::Dynamic);
  SceneObject* o = rb->Owner();
  Steps(10);
  float vy = rb->Velocity().y;
  EXPECT_NEAR(vy, -9.81f * 0.2f, 1e-3f);
  rb->SetBodyType(BodyType::Kinematic);
  Steps(10);
  EXPECT_NEAR(rb->Velocity().y, vy, 1e-4f);  // no more gravity, keeps its velocity
  rb->SetBodyType(BodyType::Static);
  float y = o->Position().y;
  Steps(10);
  EXPECT_EQ(o->Position().y, y);
  EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));
  rb->SetBodyType(BodyType::Dynamic);
  Steps(10);
  EXPECT_NEAR(rb->Velocity().y, -9.81f * 0.2f, 1e-3f);
  // Field writes reach the body by the next step too.
  rb->bodyType = BodyType::Kinematic;
  rb->SetVelocity({1, 0});
  Steps(5);
  EXPECT_NEAR(rb->Velocity().y, 0, 1e-6f);
  EXPECT_NEAR(o->Position().x, 0.1f, 1e-4f);
}

TEST_F(BodyTest, GravityScaleMassAndRotation) {
  Rigidbody* up = Body(Box("Up", {0, 0}), BodyType::Dynamic);
  up->SetGravityScale(-1);
  Rigidbody* two = Body(Box("Two", {5, 0}), BodyType::Dynamic);
  two->gravityScale = 2;  // direct field write
  Steps(50);
  EXPECT_NEAR(up->Velocity().y, 9.81f, 1e-3f);
  EXPECT_NEAR(two->Velocity().y, -2 * 9.81f, 1e-3f);

  Rigidbody* spin = Floating("Spin", {10, 0});
  spin->SetFreezeRotation(true);
  spin->AddTorque(5);
  Steps(10);
  EXPECT_EQ(spin->AngularVelocity(), 0);
  EXPECT_NEAR(spin->Owner()->EulerAngles().z, 0, 1e-4f);
  spin->SetFreezeRotation(false);
  spin->angularDrag = 0;
  spin->SetAngularVelocity(90);
  Steps(50);
  EXPECT_NEAR(spin->AngularVelocity(), 90, 1e-3f);
  EXPECT_NEAR(spin->Owner()->EulerAngles().z, 90, 0.1f);
}

TEST_F(BodyTest, AddingAndRemovingBodiesAtRunTime) {
  SceneObject* o = Box("Item", {0, 5});
  Steps(10);
  EXPECT_EQ(o->Position().y, 5);  // a collider alone is static
  EXPECT_EQ(o->GetComponent<BoxCollider>()->AttachedBody(), nullptr);
  auto* rb = o->AddComponent<Rigidbody>();
  EXPECT_EQ(o->GetComponent<BoxCollider>()->AttachedBody(), rb);
  Steps(10);
  EXPECT_LT(o->Position().y, 5);
  float y = o->Position().y;
  o->RemoveComponent(rb);
  Steps(10);
  EXPECT_EQ(o->Position().y, y);
  EXPECT_TRUE(physics::Raycast({0, 10}, {0, -1}));
  // A copy of a live body gets a body of its own.
  auto* rb2 = o->AddComponent<Rigidbody>();
  rb2->SetVelocity({3, 0});
  rb2->SetGravityScale(0);
  SceneObject* copy = E().Instantiate(*o, {10, 5, 0}, Quat::Identity());
  Steps(10);
  EXPECT_NEAR(copy->Position().x, 10, 1e-4f);
  EXPECT_NEAR(o->Position().x, 0.6f, 1e-3f);
  copy->GetComponent<Rigidbody>()->SetVelocity({-1, 0});
  Steps(10);
  EXPECT_NEAR(copy->Position().x, 9.8f, 1e-3f);
}

TEST_F(BodyTest, LayerMatrixFiltersContactsAtOnce) {
  Box("Ground", {0, -0.5f}, {20, 1}, 8);
  SceneObject* a = Box("A", {0, 2}, {1, 1}, 9);
  Body(a, BodyType::Dynamic);
  E().StepFrames(90);
  EXPECT_NEAR(a->Position().y, 0.5f, 0.03f);
  physics::SetLayerCollision(8, 9, false);
  EXPECT_FALSE(physics::GetLayerCollision(9, 8));
  E().StepFrames(30);
  EXPECT_LT(a->Position().y, 0);
  physics::SetLayerCollision(8, 9, true);
  // Moving to a layer the matrix blocks takes effect at once too.
  SceneObject* b = Box("B", {5, 2}, {1, 1}, 9);
  Body(b, BodyType::Dynamic);
  E().StepFrames(90);
  EXPECT_NEAR(b->Position().y, 0.5f, 0.03f);
  physics::SetLayerCollision(8, 10, false);
  b->SetLayer(10);
  E().StepFrames(30);
  EXPECT_LT(b->Position().y, 0);
}

TEST_F(BodyTest, ASpringBuiltOnAKinematicBodyHoldsItOnceItFalls) {
  // A bob hanging from a kinematic anchor, itself kinematic until released: its spring was
  // built with no mass to work the stiffness from.
  Rigidbody* anchor = Body(Box("Anchor", {0, 10}), BodyType::Kinematic);
  Rigidbody* bob = Body(Box("Bob", {0, 8}), BodyType::Kinematic);
  bob->SetFreezeRotation(true);
  auto* j = bob->Owner()->AddComponent<SpringJoint>();
  j->connectedBody = anchor->Owner();
  j->distance = 2;
  j->frequency = 2;
  j->dampingRatio = 0.5f;
  Steps(10);
  bob->SetBodyType(BodyType::Dynamic);
  Steps(150);
  // Resting a little below the rest length (the sag of gravity on the spring), not fallen.
  EXPECT_GT(bob->Owner()->Position().y, 6.5f);
  EXPECT_LT(bob->Owner()->Position().y, 8.0f);
}

TEST_F(BodyTest, SpringJointPeriod) {
  physics::SetGravity({0, 0});
  Rigidbody* rb = Floating("Bob", {1.5f, 0});
  rb->SetFreezeRotation(true);
  auto* j = rb->Owner()->AddComponent<SpringJoint>();
  j->connectedAnchor = {0, 0};  // a world point
  j->distance = 1;
  j->frequency = 2;
  j->dampingRatio = 0;
  // Time between the first two turning points is half a period.
  std::vector<double> turns;
  float lastV = 0;
  for (int i = 0; i < 100 && turns.size() < 3; ++i) {
    Steps(1);
    float v = rb->Velocity().x;
    if (i > 0 && (v > 0) != (lastV > 0)) turns.push_back(E().Time().fixedTime);
    lastV = v;
  }
  ASSERT_EQ(turns.size(), 3u);
  EXPECT_NEAR(turns[2] - turns[0], 0.5, 0.03);
  // Disabled, the bob drifts free.
  j->SetEnabled(false);
  rb->SetVelocity({1, 0});
  Steps(25);
  EXPECT_NEAR(rb->Velocity().x, 1, 1e-4f);
  // Between two bodies: the rest length holds them apart.
  Rigidbody* other = Floating("Other", {10, 0});
  other->Owner()->SetPosition({1.2f, 0, 0});
  j->connectedBody = other->Owner();
  j->SetEnabled(true);
  rb->SetVelocity({0, 0});
  rb->Owner()->SetPosition({0, 0, 0});
  E().StepFrames(20, 0.02);
  float d = other->Owner()->Position().x - rb->Owner()->Position().x;
  EXPECT_LT(d, 1.1f);  // pulled in towards the rest length of 1
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(BodyTest, SleepingBodyFallsWhenItsPlatformIsMovedAway) {
  SceneObject* platform = Box("Platform", {0, -0.5f}, {4, 1});
  SceneObject* crate = Box("Crate", {0, 0.6f});
  Body(crate, BodyType::Dynamic);
  E().StepFrames(150);  // long enough to fall asleep
  float y = crate->Position().y;
  EXPECT_NEAR(y, 0.5f, 0.03f);
  platform->SetPosition({20, -0.5f, 0});
  E().StepFrames(30);
  EXPECT_LT(crate->Position().y, y - 0.5f);
}

TEST_F(BodyTest, UnusablePlacementsNeverReachBox2D) {
  const Vec3 places[] = {{NAN, 0, 0}, {1e30f, 0, 0}, {0, -kInfinity, 0}, {3e7f, 3e7f, 0}};
  for (Vec3 p : places) {
    SceneObject* a = Box("A", {0, 0});
    a->SetPosition(p);
    SceneObject* b = Box("B", {0, 0}, {1, 1}, 0, true);
    Body(b, BodyType::Dynamic);
    b->SetPosition(p);
    auto* rb = b->GetComponent<Rigidbody>();
    rb->SetVelocity({NAN, 1});
    rb->AddForce({kInfinity, 0});
    rb->AddTorque(NAN);
    SceneObject* c = E().CreateObject("C");
    c->SetLocalScale({1e30f, 1e30f, 1});
    c->AddComponent<CircleCollider>();
    E().StepFrames(3);
    EXPECT_FALSE(physics::Raycast({p.x, p.y}, {1, 0}, 10));
    EXPECT_EQ(physics::OverlapPoint({p.x, p.y}), nullptr);
    EXPECT_TRUE(physics::CircleCastAll({p.x, p.y}, 1, {0, 1}, 10).empty());
    a->SetPosition({0, 0, 0});
    EXPECT_TRUE(physics::Raycast({-5, 0}, {1, 0}));  // back in a usable place
    E().Remove(a);
    E().Remove(b);
    E().Remove(c);
  }
  EXPECT_TRUE(physics::RaycastAll({1e30f, 0}, {1, 0}, kInfinity).empty());
  EXPECT_TRUE(physics::CircleCastAll({0, 0}, 1e30f, {1, 0}, 1).empty());
  EXPECT_TRUE(physics::OverlapBoxAll({0, 0}, {1e30f, 1}, 0).empty());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(BodyTest, UnlimitedRayFindsABodyThatFellFarAway) {
  Box("Start", {0, 0});
  Rigidbody* rb = Body(Box("Faller", {50, 0}), BodyType::Dynamic);
  rb->SetVelocity({0, -90});
  E().StepFrames(120);
  ASSERT_LT(rb->Owner()->Position().y, -150);
  auto hit = physics::Raycast({50, 10}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.Object(), rb->Owner());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(BodyTest, InertiaFollowsTheShapesAndTheMassField) {
  // A unit box of mass 1 has I = 1/6; a torque of 1 for one 0.02 s step gives 0.12 rad/s.
  Rigidbody* rb = Floating("Box", {0, 0});
  rb->angularDrag = 0;
  rb->AddTorque(1);
  Steps(1);
  EXPECT_NEAR(rb->AngularVelocity() * kDeg2Rad, 0.12f, 1e-4f);
  rb->SetMass(2);
  rb->SetAngularVelocity(0);
  rb->AddTorque(1);
  Steps(1);
  EXPECT_NEAR(rb->AngularVelocity() * kDeg2Rad, 0.06f, 1e-4f);
  // A collider far from its body's origin must not trip Box2D's inertia checks.
  Rigidbody* far = Floating("Far", {100, 0});
  SceneObject* child = E().CreateObject("Child", far->Owner());
  child->SetLocalPosition({9000, 0, 0});
  child->AddComponent<BoxCollider>()->size = {0.01f, 0.01f};
  far->AddTorque(1);
  far->AddForce({0, 50});
  Steps(2);
  EXPECT_NEAR(far->Velocity().y, 1, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
