// The HUD: labels that follow the game a frame later, the health bar's width, the key, the
// scroll slots that scrolls light up and locate, and the boss-fight layout.
#include "game/ui/hud/menu_gui.h"

#include "game/core/level_map_type.h"
#include "hud_world.h"

namespace game::testing {
namespace {

// Checks that the HUD shows the state of the game. Every test starts from a play scene with the
// HUD already stepped once. The label, health, key and dialogue tests then change a value on the
// game manager, the player or GlobalValue, step a frame and read the widgets. The scroll tests
// call the HUD directly and read the slots at once, with no frame between. The boss-fight test has
// its own fixture without this set-up, because it creates the level object ahead of the HUD.
class MenuGuiTest : public HudWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    MakeHud();
    engine.StepFrames(1);
  }
  std::string CoinLabel() const { return hud->coinText->text; }
  // n counts slots from 1, as ScrollCollectAnim does, and is not checked: only 1 to 3 stay inside
  // the array.
  engine::Color SlotColor(int n) const {
    const engine::Image* slots[] = {hud->star1.Get(), hud->star2.Get(), hud->star3.Get()};
    return slots[n - 1]->color;
  }
};

TEST_F(MenuGuiTest, CoinLabelFollowsTheGameOnTheNextFrameWithTwoDigitsAtLeast) {
  struct Case {
    int coin;
    const char* label;
  } cases[] = {{0, "00"}, {7, "07"}, {10, "10"}, {1234, "1234"}, {3, "03"}};
  // Going from 1234 down to 3 shows that the label is rewritten whole and padded again, with no
  // digits left over.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coin);
    gm->Coin = c.coin;
    engine.StepFrames(1);
    EXPECT_EQ(CoinLabel(), c.label);
  }
}

TEST_F(MenuGuiTest, LivesLabelReadsMaxOutsideTheLevelMapAndTheSavedLivesInIt) {
  // Four lives are saved, yet outside the numbered levels the label must ignore them.
  GlobalValue::levelPlaying = -1;
  GlobalValue::SavedLives(4);
  engine.StepFrames(1);
  EXPECT_EQ(hud->liveText->text, "MAX");
  GlobalValue::levelPlaying = 2;
  engine.StepFrames(1);
  EXPECT_EQ(hud->liveText->text, "x4");
  GlobalValue::SavedLives(3);
  engine.StepFrames(1);
  EXPECT_EQ(hud->liveText->text, "x3");
}

TEST_F(MenuGuiTest, HealthBarWidthIsTheShareOfHealthLeft) {
  Player* p = P();
  ASSERT_NE(p, nullptr);
  struct Case {
    int health, max;
    // The maximum changes between cases, so the scale has to use the current one. 7 of 10 must
    // give 0.7, which a whole-number division would turn into 0.
    float scale;
  } cases[] = {{7, 10, 0.7f}, {10, 10, 1}, {0, 10, 0}, {250, 1000, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    p->maxHealth = c.max;
    p->Health = c.health;
    engine.StepFrames(1);
    const engine::Vec3 s = hud->healthBar->LocalScale();
    EXPECT_NEAR(s.x, c.scale, 1e-5f);
    EXPECT_EQ(s.y, 1);
  }
}

TEST_F(MenuGuiTest, KeyShowsWhileHeldAndTheHudFadesOutDuringADialogue) {
  engine.StepFrames(1);
  EXPECT_FALSE(hud->Key->ActiveSelf());
  gm->isHasKey = true;
  engine.StepFrames(1);
  EXPECT_TRUE(hud->Key->ActiveSelf());
  auto* group = hudObject->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(group->alpha, 1);
  gm->isInDialogue = true;
  // One frame is enough for the full change: alpha is exactly 0, not part of the way there.
  engine.StepFrames(1);
  EXPECT_EQ(group->alpha, 0);
  gm->isInDialogue = false;
  engine.StepFrames(1);
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(MenuGuiTest, ScrollSlotsStartDarkAndLightUpOneByOne) {
  const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(SlotColor(n), black);
  // Numbers outside the three slots change nothing.
  for (int bad : {0, 4, -1}) hud->ScrollCollectAnim(bad);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(SlotColor(n), black);
  EXPECT_FALSE(hud->isStar1Collected || hud->isStar2Colltected || hud->isStar3Collected);

  // Slot 2 goes first while 1 stays dark: a slot lights by its number, not by the order of
  // collecting.
  hud->ScrollCollectAnim(2);
  EXPECT_EQ(SlotColor(1), black);
  EXPECT_EQ(SlotColor(2), white);
  EXPECT_EQ(SlotColor(3), black);
  EXPECT_TRUE(hud->isStar2Colltected);
  hud->ScrollCollectAnim(3);
  EXPECT_TRUE(hud->isStar3Collected);
  EXPECT_FALSE(hud->isStar1Collected);
}

TEST_F(MenuGuiTest, TakenSlotsStayLitWhenTheHudComesBack) {
  hud->ScrollCollectAnim(1);
  hudObject->SetActive(false);
  hud->star1->color = {0, 0, 0, 1};  // as if something else had tinted it meanwhile
  hudObject->SetActive(true);
  // No frame is stepped after SetActive(true), so the colour must be restored during the
  // activation itself. Slot 2 was not collected and stays black.
  EXPECT_EQ(SlotColor(1), (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(SlotColor(2), (engine::Color{0, 0, 0, 1}));
}

TEST_F(MenuGuiTest, SlotPositionIsTheWorldPointUnderTheSlot) {
  engine.StepFrames(1);  // laid out
  // Camera at (10, 5), 10 units for 720 pixels; canvas and screen are both 1280 × 720, so a
  // hundred canvas units are 100 / 72 world units.
  const engine::Vec2 mid = hud->maskUIPosition(2);
  EXPECT_NEAR(mid.x, 10, 1e-3f);
  EXPECT_NEAR(mid.y, 5, 1e-3f);
  const engine::Vec2 left = hud->maskUIPosition(1);
  EXPECT_NEAR(left.x, 10 - 100.0f / 72.0f, 1e-3f);
  EXPECT_NEAR(left.y, 5, 1e-3f);
  // 100 / 72 is about 1.389, so slot 1 lies near x = 8.611 and slot 3 near 11.389.
  const engine::Vec2 right = hud->maskUIPosition(3);
  EXPECT_NEAR(right.x, 10 + 100.0f / 72.0f, 1e-3f);
  // The point follows the camera.
  engine::Camera::Main()->Owner()->SetPosition({-4, 2, -10});
  // No frame passes after the camera moves, so the point must be worked out from the camera at the
  // time of the call.
  const engine::Vec2 moved = hud->maskUIPosition(2);
  EXPECT_NEAR(moved.x, -4, 1e-3f);
  EXPECT_NEAR(moved.y, 2, 1e-3f);
  // With the camera at (-4, 2) no slot lies at the origin, so (0, 0) can only be the answer for a
  // number without a slot.
  for (int bad : {0, 4, 99, -3}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(hud->maskUIPosition(bad), (engine::Vec2{0, 0}));
  }
}

class MenuGuiBossTest : public HudWorld {};

TEST_F(MenuGuiBossTest, ScrollSlotsAreHiddenInABossFightOnly) {
  for (LEVELTYPE type : {LEVELTYPE::Normal, LEVELTYPE::BossFight}) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::SceneObject* level = engine.CreateObject("Level");
    level->AddComponent<LevelMapType>()->levelType = type;
    // The HUD is built after the level object, so the level type is already there when the HUD
    // first looks for it.
    MakeHud();
    engine.StepFrames(1);
    EXPECT_EQ(hud->starGroup->ActiveSelf(), type == LEVELTYPE::Normal);
    // Both objects go before the next round, so the boss-fight HUD cannot meet the Normal level of
    // the round before.
    engine.Remove(hudObject);
    engine.Remove(level);
    engine.StepFrames(1);
  }
}

}  // namespace
}  // namespace game::testing
