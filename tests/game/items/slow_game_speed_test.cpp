/*
 * Moves a player in and out of a trigger zone and checks the global time scale after each move.
 * ZoneAt builds the zone, PutPlayerAt teleports the player and steps the engine before the tests
 * read engine::time::Scale(). That scale outlives a test's objects, so the fixture's destructor
 * puts it back to 1.
 */
#include "game/items/power_ups/slow_game_speed.h"
#include "engine/core/time.h"
#include "world.h"

namespace game::testing {
namespace {

class SlowGameSpeedTest : public World {
 protected:
  ~SlowGameSpeedTest() override { engine::time::SetScale(1); }
  SlowGameSpeed* ZoneAt(float x, bool canUseAgain) {
    auto* z = Zone("Slow", {x, 1}, {1, 4}, "Untagged")->AddComponent<SlowGameSpeed>();
    z->speed = 0.25f;
    z->canUseAgain = canUseAgain;
    return z;
  }
  void PutPlayerAt(float x) {
    const engine::Vec3 p = P()->Owner()->Position();
    P()->Owner()->SetPosition({x, p.y, p.z});
    engine.StepFrames(3);
  }
};

TEST_F(SlowGameSpeedTest, TheZoneSlowsWhileThePlayerIsInsideAndSpentZonesNeverSlowAgain) {
  struct Case {
    bool canUseAgain;
    // Scale expected on re-entry: 0.25 when the zone can be used again, 1 when the first visit
    // spent it.
    float secondVisit;
  };
  for (const Case& c : {Case{true, 0.25f}, Case{false, 1.0f}}) {
    SCOPED_TRACE(c.canUseAgain);
    MakePlayScene();
    SlowGameSpeed* zone = ZoneAt(10, c.canUseAgain);
    engine.StepFrames(1);
    PutPlayerAt(10);
    EXPECT_FLOAT_EQ(engine::time::Scale(), 0.25f);
    PutPlayerAt(0);
    EXPECT_FLOAT_EQ(engine::time::Scale(), 1.0f);
    PutPlayerAt(10);
    EXPECT_FLOAT_EQ(engine::time::Scale(), c.secondVisit);
    PutPlayerAt(0);
    EXPECT_FLOAT_EQ(engine::time::Scale(), 1.0f);
    // Both passes run in one engine, so this zone, manager and player go before the next
    // MakePlayScene.
    engine::Remove(zone->Owner());
    engine::Remove(gm->Owner());
    engine::Remove(P()->Owner());
    engine.StepFrames(1);
  }
}

TEST_F(SlowGameSpeedTest, ThePlayerDyingInsideRestoresTheTimeScale) {
  MakePlayScene();
  ZoneAt(10, true);
  engine.StepFrames(1);
  PutPlayerAt(10);
  ASSERT_FLOAT_EQ(engine::time::Scale(), 0.25f);
  LevelManager::Instance->KillPlayer();
  engine.StepFrames(2);
  EXPECT_FLOAT_EQ(engine::time::Scale(), 1.0f);
}

TEST_F(SlowGameSpeedTest, SwitchingTheZoneOffRestoresTheTimeScale) {
  MakePlayScene();
  SlowGameSpeed* zone = ZoneAt(10, true);
  engine.StepFrames(1);
  PutPlayerAt(10);
  // No frame is stepped after this, so the scale must be restored within SetActive itself.
  zone->Owner()->SetActive(false);
  EXPECT_FLOAT_EQ(engine::time::Scale(), 1.0f);
}

}  // namespace
}  // namespace game::testing
