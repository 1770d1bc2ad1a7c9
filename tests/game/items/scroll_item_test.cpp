// The hidden scrolls: the flight into the HUD slot, the coins they give, the run flags and
// saved keys (only with a game mode, only on a win), and scrolls already taken in an earlier
// play.
#include "game/items/scroll_item.h"

#include "game/core/game_mode.h"
#include "ui/hud_world.h"

namespace game::testing {
namespace {

using engine::Vec2;

class ScrollItemTest : public HudWorld {
 protected:
  // The play scene and the HUD, with play not started yet.
  void MakeScene(bool withGameMode) {
    if (withGameMode) engine.CreateObject("GameMode")->AddComponent<GameMode>();
    GlobalValue::levelPlaying = 5;
    MakePlayScene(false);
    MakeHud();
  }
  ScrollItem* Scroll(int id, Vec2 at) {
    auto* s = Zone("Scroll", at, {0.6f, 0.6f}, "Untagged")->AddComponent<ScrollItem>();
    s->ID = id;
    s->giveCoin = 100;
    return s;
  }
  Vec2 Feet() const { return {P()->Owner()->Position().x, Y()}; }
};

TEST_F(ScrollItemTest, AScrollFliesIntoItsSlotThenGivesItsCoinsAndLightsTheSlot) {
  MakeScene(true);
  gm->StartGame();
  engine.StepFrames(2);
  ScrollItem* scroll = Scroll(2, Feet());
  scroll->moveToTargetSpeed = 2;  // half a second of flight
  engine.StepFrames(2);
  ASSERT_TRUE(scroll->isCollected);
  EXPECT_TRUE(GlobalValue::bigStar2);
  EXPECT_FALSE(GlobalValue::bigStar1);
  engine.StepFrames(10);
  // Part of the way: the coins and the slot wait for the arrival.
  EXPECT_TRUE(scroll->Owner()->ActiveSelf());
  EXPECT_EQ(gm->Coin, 0);
  EXPECT_FALSE(hud->isStar2Colltected);
  const Vec2 slot = hud->maskUIPosition(2);
  Vec2 last{};
  for (int i = 0; i < 40 && scroll->Owner()->ActiveSelf(); ++i) {
    last = scroll->Owner()->Position().xy();
    engine.StepFrames(1);
  }
  EXPECT_FALSE(scroll->Owner()->ActiveSelf());
  EXPECT_NEAR(last.x, slot.x, 1e-4);
  EXPECT_NEAR(last.y, slot.y, 1e-4);
  EXPECT_EQ(gm->Coin, 100);
  EXPECT_TRUE(hud->isStar2Colltected);
}

TEST_F(ScrollItemTest, ATouchedScrollIsSavedOnlyOnAWin) {
  MakeScene(true);
  gm->StartGame();
  engine.StepFrames(2);
  ScrollItem* scroll = Scroll(3, Feet());
  scroll->OnTrigger();
  scroll->OnTrigger();  // a second touch during the flight changes nothing
  engine.StepFrames(30);
  EXPECT_EQ(gm->Coin, 100);
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(5, 3));
  gm->GameFinish();
  engine.StepFrames(2);
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(5, 3));
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(5, 1));
}

// Scroll 2 saved as taken in an earlier play of level 5, then play starts with all three.
class EarlierPlayTest : public ScrollItemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EarlierPlayTest, ScrollsTakenBeforeAreGoneAtTheStartWithTheirSlotsLit) {
  const bool gameMode = GetParam();
  GlobalValue::levelPlaying = 5;
  GlobalValue::SetScrollLevelAte(2);
  MakeScene(gameMode);
  engine::Ref<ScrollItem> scrolls[3] = {Scroll(1, {20, 1}), Scroll(2, {30, 1}), Scroll(3, {40, 1})};
  gm->StartGame();
  engine.StepFrames(2);
  // A level opened on its own (no game mode) shows every scroll again.
  const bool gone[3] = {false, gameMode, false};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scrolls[i].Get() == nullptr, gone[i]) << i + 1;
  EXPECT_EQ(hud->isStar2Colltected, gameMode);
  EXPECT_FALSE(hud->isStar1Collected);
  EXPECT_FALSE(hud->isStar3Collected);
}

INSTANTIATE_TEST_SUITE_P(GameMode, EarlierPlayTest, ::testing::Values(true, false));

TEST_F(ScrollItemTest, WithoutAGameModeATakenScrollGivesItsCoinsButSetsNoFlag) {
  MakeScene(false);
  gm->StartGame();
  engine.StepFrames(2);
  ScrollItem* scroll = Scroll(1, Feet());
  engine.StepFrames(30);
  EXPECT_TRUE(scroll->isCollected);
  EXPECT_FALSE(GlobalValue::bigStar1);
  EXPECT_EQ(gm->Coin, 100);
}

}  // namespace
}  // namespace game::testing
