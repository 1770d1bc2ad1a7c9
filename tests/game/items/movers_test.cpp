// The movers of dropped items: the pop-up body that falls back to the ground and the walking
// item that turns at walls and ledges.
#include "game/items/movers/moving_item.h"
#include "game/items/movers/spawn_item.h"
#include "world.h"

namespace game::testing {
namespace {

class MoversTest : public World {
 protected:
  // A 0.5 × 0.5 item with a controller on the ground layer's mask, its box bottom at `feet`.
  template <class T>
  T* Item(engine::Vec2 feet) {
    engine::SceneObject* o = engine.CreateObject("Item");
    o->SetPosition({feet.x, feet.y + 0.25f, 0});
    o->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f};
    o->AddComponent<Controller2D>()->collisionMask = GroundMask();
    return o->AddComponent<T>();
  }
  float X(const engine::Component* c) const { return c->Owner()->Position().x; }
};

TEST_F(MoversTest, APopUpItemRisesToItsHeightFallsBackAndIsRemovedOnTime) {
  MakePlayScene();
  auto* item = Item<SpawnItem>({10, 0.02f});
  item->minForce = item->maxForce = 10;
  item->gravity = 50;
  item->timeToLive = 3;
  engine::Ref<SpawnItem> ref = item;
  float top = 0;
  for (int i = 0; i < 60; ++i) {
    engine.StepFrames(1);
    top = std::max(top, item->Owner()->Position().y);
  }
  // v² / 2g = 1 unit above where it started.
  EXPECT_NEAR(top, 1.27f, 0.1f);
  EXPECT_NEAR(item->Owner()->Position().y, 0.25f, 0.02f);
  EXPECT_FLOAT_EQ(item->velocity.y, 0);
  engine.StepFrames(130);
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(MoversTest, AWalkingItemTurnsAtAWallAndAtALedgeUnlessItMayFall) {
  struct Case {
    bool canBeFallDown;
    bool fallsOff;
  } cases[] = {{false, false}, {true, true}};
  MakePlayScene();
  float x = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canBeFallDown);
    // A 6-unit ledge with a wall at its left end, above the long floor.
    Box("Ledge", {x, 3}, {6, 1});
    Box("Wall", {x - 3.5f, 4.5f}, {1, 2});
    auto* item = Item<MovingItem>({x - 1, 3.5f});
    item->canBeFallDown = c.canBeFallDown;
    int turns = 0;
    float dir = item->direction.x;
    for (int i = 0; i < 300; ++i) {  // 5 s at 3 units a second: both ends of the ledge
      engine.StepFrames(1);
      if (item->direction.x != dir) ++turns;
      dir = item->direction.x;
    }
    if (c.fallsOff) {
      EXPECT_LT(item->Owner()->Position().y, 1);
    } else {
      EXPECT_GE(turns, 2);
      EXPECT_GT(item->Owner()->Position().y, 3.4f);
      EXPECT_GE(X(item), x - 3 - 0.01f);
      EXPECT_LE(X(item), x + 3 + 0.01f);
      // The item faces the way it walks.
      EXPECT_GT(item->Owner()->LocalScale().x * item->direction.x, 0);
    }
    x += 30;
  }
}

TEST_F(MoversTest, AWalkingItemStandsStillWhileThePlayerIsNotPlaying) {
  MakePlayScene();
  auto* item = Item<MovingItem>({20, 0.02f});
  engine.StepFrames(30);
  const float walked = X(item);
  EXPECT_GT(walked, 20.5f);
  P()->isPlaying = false;
  engine.StepFrames(30);
  EXPECT_NEAR(X(item), walked, 0.2f);  // only the smoothing's last step
  const float stopped = X(item);
  engine.StepFrames(30);
  EXPECT_FLOAT_EQ(X(item), stopped);
}

}  // namespace
}  // namespace game::testing
