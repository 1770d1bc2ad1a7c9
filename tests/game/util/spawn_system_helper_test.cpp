// The object pool: preloading on the first frame, hand-out in turn, removed copies and
// templates that were never preloaded.
#include "game/util/spawn_system_helper.h"

#include <set>

#include "world.h"

namespace game::testing {
namespace {

class PoolTest : public World {
 protected:
  PoolTest() {
    spark = engine.CreateTemplate("Spark");
    dust = engine.CreateTemplate("Dust");
    // A fixed id lets the tests look for the literal 4242 in log messages and as a key of the
    // pool's map.
    dust->SetInstanceId(4242);
  }

  // A pool object with `setup` applied before its first frame, which then runs.
  template <class Setup>
  SpawnSystemHelper* MakePool(Setup setup) {
    auto* p = engine.CreateObject("Pool")->AddComponent<SpawnSystemHelper>();
    // Setup has to come before the step, because the pool reads its preload lists on its first
    // frame.
    setup(*p);
    engine.StepFrames(1);
    return p;
  }
  SpawnSystemHelper* MakePool() {
    return MakePool([](SpawnSystemHelper&) {});
  }

  engine::SceneObject* spark;
  engine::SceneObject* dust;
};

TEST_F(PoolTest, PreloadsTheListedTemplatesOnTheFirstFrame) {
  auto* pool = engine.CreateObject("Pool")->AddComponent<SpawnSystemHelper>();
  pool->objectsToPreload = {spark, dust};
  // The two lists pair up by position: three copies of spark, one of dust.
  pool->objectsToPreloadTimes = {3, 1};
  // The pool registers itself as soon as it is added, but loading waits for its first frame.
  EXPECT_EQ(SpawnSystemHelper::instance.Get(), pool);
  EXPECT_FALSE(pool->AllObjectsLoaded());
  engine.StepFrames(1);
  EXPECT_TRUE(pool->AllObjectsLoaded());
  EXPECT_EQ(pool->PoolSize(spark), 3);
  EXPECT_EQ(pool->PoolSize(dust), 1);
  for (const engine::ObjectRef& r : pool->instantiatedObjects.at(spark->InstanceId())) {
    ASSERT_TRUE(r.Get());
    EXPECT_FALSE(r->ActiveSelf());
    // Idle copies are inactive and parked at y = 100.
    EXPECT_EQ(r->Position().y, 100);
  }
  ASSERT_EQ(pool->instantiatedObjects.count(4242), 1u);
}

TEST_F(PoolTest, HandsOutTheCopiesInTurnAndWraps) {
  SpawnSystemHelper* pool = MakePool();
  pool->PreloadObject(spark, 3);
  std::vector<engine::SceneObject*> got;
  for (int i = 0; i < 4; ++i) got.push_back(pool->GetNextObject(spark, false));
  EXPECT_EQ(std::set<engine::SceneObject*>(got.begin(), got.begin() + 3).size(), 3u);
  // The fourth call takes over the first copy, in use or not.
  EXPECT_EQ(got[3], got[0]);
  EXPECT_FALSE(got[0]->ActiveSelf());

  // Four calls took copies 0, 1, 2 and 0, so the turn is now at copy 1.
  engine::SceneObject* placed = pool->GetNextObject(spark, true, {7, -2});
  EXPECT_EQ(placed, got[1]);
  EXPECT_TRUE(placed->ActiveInHierarchy());
  EXPECT_EQ(placed->Position(), (engine::Vec3{7, -2, 0}));

  // Each template keeps its own turn.
  pool->PreloadObject(dust, 2);
  engine::SceneObject* d0 = pool->GetNextObject(dust, false);
  // Taking a dust copy in between has not moved spark's turn, which goes on from copy 1 to copy 2.
  EXPECT_EQ(pool->GetNextObject(spark, false), got[2]);
  EXPECT_NE(pool->GetNextObject(dust, false), d0);
  EXPECT_EQ(pool->GetNextObject(dust, false), d0);
}

TEST_F(PoolTest, ARemovedCopyIsNeverHandedOut) {
  SpawnSystemHelper* pool = MakePool();
  pool->PreloadObject(spark, 2);
  engine::SceneObject* first = pool->GetNextObject(spark, false);
  engine::SceneObject* second = pool->GetNextObject(spark, false);
  engine.Remove(first);
  engine.StepFrames(1);
  // The turn has wrapped to the removed copy's slot. Since the template still exists, the slot is
  // refilled with a new copy, which is why the result is not `second` and the size stays 2.
  engine::SceneObject* next = pool->GetNextObject(spark, true);
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->IsRemoved());
  EXPECT_NE(next, second);
  EXPECT_EQ(pool->PoolSize(spark), 2);
  EXPECT_EQ(pool->GetNextObject(spark, false), second);

  // With the template gone too, the removed copy drops out and the others go on serving.
  engine::SceneObject* live = engine.CreateObject("Live template");
  pool->PreloadObject(live, 2);
  engine::SceneObject* a = pool->GetNextObject(live, false);
  engine::SceneObject* b = pool->GetNextObject(live, false);
  engine.Remove(a);
  engine.Remove(live);  // still readable until the end of the frame
  // The turn is at a's slot again, but there is no template left to copy from, so the list shrinks
  // to b alone and both calls return it.
  EXPECT_EQ(pool->GetNextObject(live, false), b);
  EXPECT_EQ(pool->GetNextObject(live, false), b);
}

TEST_F(PoolTest, ATemplateNotPreloadedYieldsNothingAndAnError) {
  SpawnSystemHelper* pool = MakePool();
  engine::LogCapture log;
  EXPECT_EQ(pool->GetNextObject(dust, true), nullptr);
  EXPECT_EQ(pool->GetNextObject(dust, true, {1, 1}), nullptr);
  EXPECT_TRUE(log.Contains("\"Dust\" (id 4242)"));
  EXPECT_EQ(pool->GetNextObject(nullptr, true), nullptr);

  // The lookups above logged the same text, so it is cleared to prove that unloading reports the
  // unknown template itself.
  log.Clear();
  pool->UnloadObjects(dust);
  EXPECT_TRUE(log.Contains("\"Dust\" (id 4242)"));
}

TEST_F(PoolTest, UnloadRemovesEveryCopyAndForgetsTheTemplate) {
  SpawnSystemHelper* pool = MakePool();
  pool->PreloadObject(spark, 2);
  // Held by reference, not as a raw pointer, so it can be asked after the removal whether the
  // object is gone.
  engine::ObjectRef a = pool->GetNextObject(spark, true);
  pool->UnloadObjects(spark);
  EXPECT_FALSE(a.Get());
  EXPECT_EQ(pool->instantiatedObjects.count(spark->InstanceId()), 0u);
  EXPECT_EQ(pool->poolCursors.count(spark->InstanceId()), 0u);
  engine::LogCapture log;
  EXPECT_EQ(pool->GetNextObject(spark, false), nullptr);
  EXPECT_TRUE(log.Contains("Spark"));
  // Preloading again starts a fresh list.
  pool->PreloadObject(spark, 1);
  EXPECT_EQ(pool->PoolSize(spark), 1);
}

TEST_F(PoolTest, ASecondPoolWarnsAndServes) {
  SpawnSystemHelper* first = MakePool();
  // Capture starts after the first pool is made, so the single line counted comes from the second
  // one.
  engine::LogCapture log;
  SpawnSystemHelper* second = MakePool();
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
  EXPECT_EQ(SpawnSystemHelper::instance.Get(), second);
  engine.Remove(second->Owner());
  // The newest pool holds the instance, and removing it leaves none: the first pool does not take
  // the place back.
  EXPECT_EQ(SpawnSystemHelper::instance.Get(), nullptr);
  EXPECT_NE(first, nullptr);
}

}  // namespace
}  // namespace game::testing
