/*
 * Builds physics components the way content files do, by kind name with fields read from JSON, and
 * checks that the values arrive. Add creates the component on an object and passes it to
 * ReadKindFields together with a small content context, which collects errors and looks up object
 * references by name. Objects named in a reference therefore have to exist before the component
 * that names them is read. The last test goes on to query a collider filled in this way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "physics_fixture.h"

namespace engine::testing {
namespace {

// Resolves object paths by name among the engine's objects.
class Context : public ContentContext {
 public:
  // Gathers messages over the whole test, so a check on its size counts all earlier reads too.
  std::vector<std::string> errors;
  void Error(const std::string& m) override { errors.push_back(m); }
  void ResolveObject(const Json& v, std::function<void(SceneObject*)> assign) override {
    // Assigns at once instead of waiting for the load to end; a value that isn't a string assigns
    // null.
    assign(v.is_string() ? Engine::Get().FindObject(v.get<std::string>()) : nullptr);
  }
  std::shared_ptr<void> LoadAsset(std::string_view, const std::string&) override { return {}; }
  void Push(const std::string&) override {}
  void Pop() override {}
};

class ContentTest : public PhysicsTest {
 protected:
  // Fields are read after the component is already attached, so a collider exists for a moment
  // with its default values. An unknown kind fails the expectation and returns null, which callers
  // that use the result must not dereference.
  Component* Add(SceneObject* o, const char* kind, const char* json) {
    Component* c = o->AddComponent(kind);
    EXPECT_NE(c, nullptr) << kind;
    if (c) ReadKindFields(c->Kind(), *c, Json::parse(json), ctx);
    return c;
  }
  Context ctx;
};

TEST_F(ContentTest, KindsAndFieldsByName) {
  SceneObject* o = E().CreateObject("Crate");
  auto* box = static_cast<BoxCollider*>(Add(
      o, "BoxCollider",
      R"({"isTrigger": true, "offset": [0.5, 0], "size": [2, 3], "friction": 0.1, "bounciness": 0.5})"));
  auto* rb = static_cast<Rigidbody*>(
      Add(o, "Rigidbody",
          R"({"bodyType": "Kinematic", "mass": 3, "gravityScale": -1, "freezeRotation": true,
              "continuous": true, "linearDrag": 0.2, "angularDrag": 0.3})"));
  // Created before the joint below, whose "Anchor" reference is resolved while its fields are
  // being read.
  SceneObject* anchor = E().CreateObject("Anchor");
  Add(anchor, "Rigidbody", R"({"bodyType": "Static"})");
  auto* j = static_cast<SpringJoint*>(
      Add(o, "SpringJoint",
          R"({"connectedBody": "Anchor", "distance": 2, "frequency": 3, "dampingRatio": 0.4,
              "anchor": [0, 1], "connectedAnchor": [1, 0]})"));
  auto* circle = static_cast<CircleCollider*>(Add(o, "CircleCollider", R"({"radius": 0.25})"));
  auto* edge =
      static_cast<EdgeCollider*>(Add(o, "EdgeCollider", R"({"points": [[0, 0], [1, 0]]})"));
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->offset, (Vec2{0.5f, 0}));
  EXPECT_EQ(box->size, (Vec2{2, 3}));
  EXPECT_FLOAT_EQ(box->friction, 0.1f);
  EXPECT_FLOAT_EQ(box->bounciness, 0.5f);
  EXPECT_EQ(rb->bodyType, BodyType::Kinematic);
  EXPECT_EQ(rb->mass, 3);
  EXPECT_EQ(rb->gravityScale, -1);
  EXPECT_TRUE(rb->freezeRotation && rb->continuous);
  EXPECT_EQ(j->connectedBody.Get(), anchor);
  EXPECT_EQ(j->distance, 2);
  EXPECT_EQ(j->frequency, 3);
  EXPECT_FLOAT_EQ(j->dampingRatio, 0.4f);
  EXPECT_EQ(circle->radius, 0.25f);
  EXPECT_EQ(edge->points.size(), 2u);
  EXPECT_EQ(Kinds::Create("Collider"), nullptr);  // the base is abstract
  // An abstract kind can't be created but is still registered, so that IsA can test against it.
  ASSERT_NE(Kinds::Find("Collider"), nullptr);
  EXPECT_TRUE(Kinds::Find("BoxCollider")->IsA(*Kinds::Find("Collider")));

  // A bad enum name has to give exactly one error that quotes the value, so an author can find it
  // in the content.
  Add(o, "Rigidbody", R"({"bodyType": "Sideways"})");
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_NE(ctx.errors[0].find("Sideways"), std::string::npos);
}

TEST_F(ContentTest, ConcavePolygonFromContentIsQueriedAtOnce) {
  SceneObject* o = E().CreateObject("Slope");
  o->SetPosition({10, 0, 0});
  // Filled in after it was added, and queried before any frame ran.
  Add(o, "PolygonCollider", R"({"points": [[0, 0], [4, 0], [4, 1], [1, 1], [1, 4], [0, 4]]})");
  // The L is 1 high at local x = 2, so the ray from y = 10 travels 9; at local x = 0.5 the arm
  // reaches 4 and the ray travels 6. Point {12, 2} lies in the notch, which a convex hull would
  // wrongly fill.
  EXPECT_NEAR(physics::Raycast({12, 10}, {0, -1}).distance, 9, 1e-5f);
  EXPECT_NEAR(physics::Raycast({10.5f, 10}, {0, -1}).distance, 6, 1e-5f);
  EXPECT_EQ(physics::OverlapPoint({12, 2}), nullptr);
  EXPECT_EQ(physics::OverlapPoint({13.5f, 0.5f})->Owner(), o);
}

}  // namespace
}  // namespace engine::testing
