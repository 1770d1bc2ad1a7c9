/*
 * Checks how local position, rotation and scale combine with a parent's to give world values, and
 * how setting world values works back to local ones. A child's local position is scaled, then
 * rotated, then moved by its parent. The numbers are small enough to work out by hand, and vectors
 * are compared with a tolerance because rotations bring float rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class TransformTest : public ::testing::Test {
 protected:
  Engine engine;
};

TEST_F(TransformTest, ChildFollowsParentTranslationRotationAndSignedScale) {
  SceneObject* p = engine.CreateObject("p");
  SceneObject* c = engine.CreateObject("c", p);
  c->SetLocalPosition({1, 0.5f, 0});
  p->SetPosition({10, 0, -1});
  ExpectNear(c->Position(), {11, 0.5f, -1});
  p->SetLocalScale({-1, 1, 1});  // facing left by scale
  // The mirrored offset gives x = 10 + 1 * -1 = 9; y and z stay as they were.
  ExpectNear(c->Position(), {9, 0.5f, -1});
  EXPECT_EQ(c->LossyScale().x, -1);
  p->SetLocalScale({1, 1, 1});
  p->SetRotation(Quat::Euler(0, 180, 0));  // facing left by a half turn
  // A half turn about y puts the child where mirroring did, but here the child's own right axis
  // flips too.
  ExpectNear(c->Position(), {9, 0.5f, -1});
  ExpectNear(c->Right(), {-1, 0, 0});
  // A quaternion and its negative are the same rotation, so only the size of y is fixed.
  EXPECT_NEAR(std::fabs(p->Rotation().y), 1.0f, 1e-5f);
  p->SetRotation(Quat::Euler(0, 0, 90));
  // A quarter turn about z takes the offset (1, 0.5) to (-0.5, 1); adding (10, 0) gives (9.5, 1).
  ExpectNear(c->Position(), {9.5f, 1, -1});
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPlacement) {
  SceneObject* a = engine.CreateObject("a");
  SceneObject* b = engine.CreateObject("b");
  SceneObject* c = engine.CreateObject("c");
  a->SetPosition({5, 5, 0});
  a->SetLocalScale({2, 2, 1});
  c->SetPosition({7, 3, 0});
  c->SetParent(a, true);
  ExpectNear(c->Position(), {7, 3, 0});
  // Working back through the parent: (7 - 5) / 2 = 1 and (3 - 5) / 2 = -1. The local scale must
  // also shrink to keep the world scale at 1.
  ExpectNear(c->LocalPosition(), {1, -1, 0});
  ExpectNear(c->LossyScale(), {1, 1, 1});
  // Passing false keeps the local numbers. The new parent sits unscaled at the origin, so they
  // become the world position as well.
  c->SetParent(b, false);
  ExpectNear(c->LocalPosition(), {1, -1, 0});
  ExpectNear(c->Position(), {1, -1, 0});
  c->SetParent(nullptr, true);
  EXPECT_EQ(c->Parent(), nullptr);
  EXPECT_EQ(b->ChildCount(), 0);
  // A parent cannot become its own descendant's child.
  a->SetParent(c);
  c->SetParent(a);
  EXPECT_EQ(a->Parent(), c);
  EXPECT_EQ(c->Parent(), nullptr);
}

TEST_F(TransformTest, SetRightAndTranslateInOwnAxes) {
  SceneObject* o = engine.CreateObject("o");
  o->SetRight({0, 1, 0});
  ExpectNear(o->Right(), {0, 1, 0});
  ExpectNear(o->Up(), {-1, 0, 0});
  // The object's own x axis now points along world y, so the move of 2 shows up in y.
  o->Translate({2, 0, 0}, Space::Self);
  ExpectNear(o->Position(), {0, 2, 0});
  o->Translate({2, 0, 0}, Space::World);
  ExpectNear(o->Position(), {2, 2, 0});
  // Many rotations turn x to its opposite; this must be the half turn about z, as the angle check
  // below shows.
  o->SetRight({-1, 0, 0});
  ExpectNear(o->Right(), {-1, 0, 0});
  EXPECT_NEAR(o->EulerAngles().z, 180, 1e-3f);
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 in, out;
  } cases[] = {{{0, 0, 90}, {0, 0, 90}},
               {{0, 0, -90}, {0, 0, 270}},
               {{0, 180, 0}, {0, 180, 0}},
               {{0, 0, 450}, {0, 0, 90}}};
  // Angles are brought into one turn: -90 reads back as 270 and 450 as 90.
  for (auto& c : cases) ExpectNear(Quat::Euler(c.in).EulerAngles(), c.out, 1e-2f);
}

TEST_F(TransformTest, ZeroScaleParentDoesNotPoisonChildren) {
  SceneObject* p = engine.CreateObject("bar");
  // A zero scale cannot be inverted. Setting the child's world position divides by the parent's
  // scale, and 0 / 0 would give NaN in z.
  p->SetLocalScale({1, 1, 0});
  SceneObject* c = engine.CreateObject("fill", p);
  c->SetPosition({3, 4, 0});
  ExpectNear(c->Position(), {3, 4, 0});
  EXPECT_FALSE(std::isnan(c->LocalPosition().z));
}

}  // namespace
}  // namespace engine
