// The reward chest: one reward per chest, given where its spawn point is, and behind a watched
// rewarded advertisement where an advertising front runs.
#include <functional>

#include "game/items/rewarded_chest.h"
#include "world.h"

namespace game::testing {
namespace {

// An advertising front whose rewarded advertisement ends when the test says so.
class FakeAds : public engine::Component, public IAdvertising {
 public:
  bool ready = true;
  int shown = 0;
  std::function<void(bool)> pending;
  void ShowNormalAd(GameState) override {}
  bool isRewardedAdReady() override { return ready; }
  void ShowRewardedAd(std::function<void(bool)> onResult) override {
    ++shown;
    pending = std::move(onResult);
  }
  void Finish(bool watched) {
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done(watched);
  }
};

class RewardedChestTest : public World {
 protected:
  void SetUp() override {
    MakePlayScene();
    reward = engine.CreateTemplate("Reward");
    engine::SceneObject* o = Box("Chest", {6, 0.5f}, {1, 1});
    point = engine.CreateObject("SpawnPoint", o);
    point->SetPosition({6, 1.5f, 0});
    chest = o->AddComponent<RewardedChest>();
    chest->spawnPoint = point;
    chest->randomItem = {reward};
    engine.StepFrames(1);
  }
  void Hit() { chest->TakeDamage(10, {0, 0}, P()->Owner(), {6, 0.5f, 0}); }
  int Rewards() const {
    int n = 0;
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == "Reward" && !o->IsTemplate()) ++n;
    return n;
  }
  FakeAds* Ads() {
    auto* ads = engine.CreateObject("Ads")->AddComponent<FakeAds>();
    IAdvertising::Instance = ads;
    return ads;
  }

  engine::SceneObject* reward = nullptr;
  engine::SceneObject* point = nullptr;
  RewardedChest* chest = nullptr;
};

TEST_F(RewardedChestTest, WithoutAdvertisingAHitOpensTheChestOnceAtItsSpawnPoint) {
  Hit();
  Hit();
  engine.StepFrames(1);
  EXPECT_TRUE(chest->isWorked);
  ASSERT_EQ(Rewards(), 1);
  engine::SceneObject* r = nullptr;
  for (engine::SceneObject* o : engine.AllObjects())
    if (o->Name() == "Reward" && !o->IsTemplate()) r = o;
  EXPECT_NEAR(r->Position().y, 1.5f, 1e-4);
  EXPECT_EQ(r->Parent(), point);  // an unbreakable chest keeps its reward on its spawn point
  EXPECT_FALSE(chest->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(chest->Owner()->ActiveSelf());
}

TEST_F(RewardedChestTest, TheRewardComesOnlyAfterAWatchedAdvertisement) {
  FakeAds* ads = Ads();
  ads->ready = false;
  Hit();
  EXPECT_EQ(ads->shown, 0);
  EXPECT_FALSE(chest->isWorked);

  ads->ready = true;
  Hit();
  Hit();  // a hit while the advertisement runs asks for no second one
  EXPECT_EQ(ads->shown, 1);
  EXPECT_EQ(Rewards(), 0);
  ads->Finish(false);  // closed early: no reward, the chest may be tried again
  EXPECT_FALSE(chest->isWorked);
  EXPECT_EQ(Rewards(), 0);

  Hit();
  ads->Finish(true);
  EXPECT_TRUE(chest->isWorked);
  EXPECT_EQ(Rewards(), 1);
  Hit();
  EXPECT_EQ(ads->shown, 2);
}

TEST_F(RewardedChestTest, AnAdvertisementEndingAfterTheChestWentChangesNothing) {
  FakeAds* ads = Ads();
  Hit();
  engine.Remove(chest->Owner());
  engine.StepFrames(1);
  ads->Finish(true);
  EXPECT_EQ(Rewards(), 0);
}

TEST_F(RewardedChestTest, ABreakableChestWithNoRewardsStillOpensAndGoes) {
  chest->randomItem.clear();
  chest->canBeBroken = true;
  Hit();
  EXPECT_TRUE(chest->isWorked);
  EXPECT_FALSE(chest->Owner()->ActiveSelf());
  EXPECT_EQ(Rewards(), 0);
}

}  // namespace
}  // namespace game::testing
