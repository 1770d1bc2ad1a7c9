// A fresh engine with physics for each test, and small builders for scene objects.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"

namespace engine::testing {

// Gives each physics test its own world: the constructor builds an engine and installs physics in
// it. Googletest makes a new fixture object per test, so no scene object carries over. The
// builders add to that engine without running a frame, so a test that needs a step calls
// StepFrames itself.
class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    EngineSettings s;
    s.loadPrefs = false;
    engine_ = std::make_unique<Engine>(s);
    InstallPhysics(*engine_);
  }
  Engine& E() { return *engine_; }

  SceneObject* Box(const std::string& name, Vec2 pos, Vec2 size = {1, 1}, int layer = 0,
                   bool trigger = false) {
    SceneObject* o = E().CreateObject(name);
    o->SetPosition({pos.x, pos.y, 0});
    o->SetLayer(layer);
    auto* b = o->AddComponent<BoxCollider>();
    b->size = size;
    b->SetTrigger(trigger);
    return o;
  }
  SceneObject* Circle(const std::string& name, Vec2 pos, float r, int layer = 0,
                      bool trigger = false) {
    SceneObject* o = E().CreateObject(name);
    o->SetPosition({pos.x, pos.y, 0});
    o->SetLayer(layer);
    auto* c = o->AddComponent<CircleCollider>();
    c->radius = r;
    c->SetTrigger(trigger);
    return o;
  }
  // Returns the component, not the object as Box and Circle do, so a caller keeps its own pointer
  // to the object.
  Rigidbody* Body(SceneObject* o, BodyType t) {
    auto* rb = o->AddComponent<Rigidbody>();
    rb->SetBodyType(t);
    return rb;
  }

  std::unique_ptr<Engine> engine_;
};

// Two query results hit for hit and field by field, floats compared exactly.
inline void ExpectSameHits(const std::vector<RaycastHit2D>& want,
                           const std::vector<RaycastHit2D>& got, const std::string& what) {
  // A failure here leaves this helper but not the calling test, and it keeps the loop from reading
  // past the end of a shorter result.
  ASSERT_EQ(want.size(), got.size()) << what;
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(what + ", hit " + std::to_string(i));
    EXPECT_EQ(want[i].collider, got[i].collider);
    // Compared with ==, so a NaN fails even when both sides hold one.
    EXPECT_EQ(want[i].point.x, got[i].point.x);
    EXPECT_EQ(want[i].point.y, got[i].point.y);
    EXPECT_EQ(want[i].normal.x, got[i].normal.x);
    EXPECT_EQ(want[i].normal.y, got[i].normal.y);
    EXPECT_EQ(want[i].distance, got[i].distance);
    EXPECT_EQ(want[i].fraction, got[i].fraction);
  }
}

}  // namespace engine::testing
