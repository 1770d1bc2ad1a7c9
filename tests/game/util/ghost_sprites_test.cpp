// The afterimage trail: growth at its spacing, its size limit, fading from newest to oldest,
// switching off, the motion rule, the kill switch and removal.
#include "game/util/ghost_sprites.h"

#include "engine/physics/physics.h"
#include "world.h"

namespace game::testing {
namespace {

class GhostTest : public World {
 protected:
  GhostTest() {
    hero = engine.CreateObject("Hero");
    hero->SetLocalScale({-1, 1.5f, 1});
    sprite = std::make_shared<engine::Sprite>();
    sprite->w = sprite->h = 16;
    renderer = hero->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->flipX = true;
    renderer->sortingLayer = "Player";
    renderer->material.name = "Hero material";
    trail = hero->AddComponent<GhostSprites>();
    trail->trailSize = 3;
    trail->allowGhost = true;
  }

  // Steps one frame after moving the hero one unit to the right.
  void Step() {
    hero->SetPosition(hero->Position() + engine::Vec3{1, 0, 0});
    engine.StepFrames(1);
  }

  std::vector<float> GhostXs() const {
    std::vector<float> xs;
    for (const engine::ObjectRef& g : trail->ghostList) xs.push_back(g->Position().x);
    return xs;
  }
  engine::SpriteRenderer* GhostRenderer(size_t i) const {
    return trail->ghostList.at(i)->GetComponent<engine::SpriteRenderer>();
  }

  engine::SceneObject* hero;
  std::shared_ptr<engine::Sprite> sprite;
  engine::SpriteRenderer* renderer;
  GhostSprites* trail;
};

TEST_F(GhostTest, GrowsEveryFrameUpToItsSizeWithTheOldestDroppedFirst) {
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_EQ(GhostXs(), (std::vector<float>{3, 4, 5}));
  // Ghosts copy the sprite, flip, layer and placement, drawn at the trail's order.
  engine::SpriteRenderer* g = GhostRenderer(2);
  EXPECT_EQ(g->sprite, sprite);
  EXPECT_TRUE(g->flipX);
  EXPECT_EQ(g->sortingLayer, "Player");
  EXPECT_EQ(g->sortingOrder, 0);
  EXPECT_EQ(g->material.name, "Hero material");
  EXPECT_EQ(g->Owner()->LocalScale(), (engine::Vec3{-1, 1.5f, 1}));
  EXPECT_EQ(g->Owner()->Name(), "Hero");

  // A smaller size shortens the running trail at once.
  trail->trailSize = 1;
  Step();
  EXPECT_EQ(GhostXs(), (std::vector<float>{6}));
}

TEST_F(GhostTest, SpacingSkipsFramesBetweenGhosts) {
  trail->trailSize = 20;
  trail->spacing = 2;
  for (int i = 0; i < 9; ++i) Step();
  // Frames 1..9: a ghost on every third frame.
  EXPECT_EQ(GhostXs(), (std::vector<float>{3, 6, 9}));
}

TEST_F(GhostTest, FadesFromTheNewestToTheOldest) {
  for (int i = 0; i < 3; ++i) Step();
  const float top = 100 / 255.0f;
  EXPECT_NEAR(GhostRenderer(2)->color.a, top, 1e-5f);
  EXPECT_NEAR(GhostRenderer(1)->color.a, top * 2 / 3, 1e-5f);
  EXPECT_NEAR(GhostRenderer(0)->color.a, top / 3, 1e-5f);
  EXPECT_EQ(GhostRenderer(0)->color.r, 1.0f);

  // The override steps by its own amount; a zero divisor falls back to the automatic step.
  trail->colorAlphaOverride = true;
  trail->alphaFluctuationOverride = 60;
  trail->alphaFluctuationDivisor = 2;
  Step();
  EXPECT_NEAR(GhostRenderer(0)->color.a, (100 - 60) / 255.0f, 1e-5f);
  trail->alphaFluctuationDivisor = 0;
  Step();
  EXPECT_NEAR(GhostRenderer(0)->color.a, top / 3, 1e-5f);
}

TEST_F(GhostTest, SwitchingOffLeavesNoGhostNextFrameAndGhostsAreRecycled) {
  for (int i = 0; i < 3; ++i) Step();
  std::vector<engine::SceneObject*> first;
  for (auto& g : trail->ghostList) first.push_back(g.Get());
  trail->allowGhost = false;
  Step();
  EXPECT_TRUE(trail->ghostList.empty());
  for (engine::SceneObject* g : first) EXPECT_FALSE(g->ActiveSelf());

  const size_t objects = engine.AllObjects().size();
  trail->allowGhost = true;
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_EQ(trail->ghostList.size(), 3u);
  EXPECT_EQ(engine.AllObjects().size(), objects);
}

TEST_F(GhostTest, AtRestOnAMotionTrailTheGhostsShrinkAway) {
  auto* body = hero->AddComponent<engine::Rigidbody>();
  body->bodyType = engine::BodyType::Kinematic;
  trail->renderOnMotion = true;
  body->SetVelocity({2, 0});
  for (int i = 0; i < 3; ++i) engine.StepFrames(1);
  EXPECT_EQ(trail->ghostList.size(), 3u);
  body->SetVelocity({0, 0});
  engine.StepFrames(1);
  // One removed to make room, one because the body is at rest.
  EXPECT_EQ(trail->ghostList.size(), 1u);
  engine.StepFrames(1);
  EXPECT_TRUE(trail->ghostList.empty());
}

TEST_F(GhostTest, KillSwitchAndRemovalClearTheTrailForGood) {
  for (int i = 0; i < 3; ++i) Step();
  engine::ObjectRef oldest = trail->ghostList.front();
  trail->ClearTrail();
  EXPECT_TRUE(trail->ghostList.empty());
  Step();
  EXPECT_EQ(trail->ghostList.size(), 1u);
  trail->KillSwitchEngage();
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_TRUE(trail->ghostList.empty());

  trail->killSwitch = false;
  Step();
  engine::ObjectRef ghost = trail->ghostList.front();
  hero->RemoveComponent(trail);
  EXPECT_FALSE(ghost.Get());
  EXPECT_FALSE(oldest.Get());
}

}  // namespace
}  // namespace game::testing
