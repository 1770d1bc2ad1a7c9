// The shield: taken at once or stored, the hits it takes for the player, its end by hits, time
// or death, and the action button that fires stored shields.
#include "game/items/power_ups/item_action_ui.h"
#include "game/items/power_ups/shield_can_kill_obj.h"
#include "game/items/power_ups/shield_collect.h"
#include "game/items/power_ups/shield_ui.h"
#include "power_up_world.h"

namespace game::testing {
namespace {

class ShieldTest : public PowerUpWorld {
 protected:
  // A shield pick-up used at once, touched by the player: the shield is on after three frames.
  ShieldCollect* TakeShield(int hits, float time) {
    // The template, hits and time must be in place before the frames run, since the touch in those
    // frames creates the shield from them.
    auto* pick = PickUp<ShieldCollect>();
    pick->Shield = ShieldTemplate();
    pick->hits = hits;
    pick->time = time;
    engine.StepFrames(3);
    return pick;
  }
};

TEST_F(ShieldTest, AShieldTakesTheHitsInsteadOfThePlayerAndBreaksAfterTheLast) {
  MakeScene();
  // A time of 30 s keeps the clock out of this test, so only the three hits can end the shield.
  TakeShield(3, 30);
  ASSERT_NE(ActiveShield(), nullptr);
  EXPECT_TRUE(gm->isUsingShield);
  for (int left : {2, 1, 0}) {
    Hurt(30);
    engine.StepFrames(1);
    EXPECT_EQ(P()->Health, 100);
    EXPECT_TRUE(logs.Has("HIT LEFT: " + std::to_string(left)));
  }
  // The last hit starts the stop at once; 0.2 s later the player is bare.
  EXPECT_TRUE(gm->isUsingShield);
  // The stop takes 0.2 s, or 12 frames. One frame has passed since the last hit, when the shield
  // still counted as on; these 14 bring it to 15.
  engine.StepFrames(14);
  EXPECT_FALSE(gm->isUsingShield);
  EXPECT_EQ(ActiveShield(), nullptr);
  Hurt(30);
  // The same hit of 30 now reaches the player: 100 - 30 = 70.
  EXPECT_EQ(P()->Health, 70);
}

TEST_F(ShieldTest, AShieldEndsWhenItsTimeRunsOutOrThePlayerDies) {
  MakeScene();
  TakeShield(3, 1);
  // With the 3 frames in TakeShield this is frame 53, short of the 60 that make up the shield's
  // second.
  engine.StepFrames(50);
  EXPECT_TRUE(gm->isUsingShield);
  engine.StepFrames(25);  // 1 s and the 0.2 s of its stop have passed
  EXPECT_FALSE(gm->isUsingShield);
  EXPECT_EQ(ActiveShield(), nullptr);

  // Taking another shield in the same scene also shows that an ended one does not block the next.
  // Its 30 s leave the death as the only cause of its end.
  TakeShield(3, 30);
  ASSERT_TRUE(gm->isUsingShield);
  P()->Kill();
  // 15 frames are 0.25 s, enough for the 0.2 s of the stop.
  engine.StepFrames(15);
  EXPECT_FALSE(gm->isUsingShield);
  EXPECT_EQ(ActiveShield(), nullptr);
}

TEST_F(ShieldTest, TheShieldFollowsThePlayerAndSwitchesOffAnObjectItMayKill) {
  MakeScene();
  TakeShield(3, 30);
  P()->Owner()->SetPosition({5, 2, 0});
  engine.StepFrames(2);
  Shield* shield = ActiveShield();
  ASSERT_NE(shield, nullptr);
  // The comparison is with where the player is now, not with {5, 2}, so any movement of the player
  // in these frames does not matter. The shield sits 0.3 above the player's position.
  EXPECT_NEAR(shield->Owner()->Position().x, P()->Owner()->Position().x, 1e-4);
  EXPECT_NEAR(shield->Owner()->Position().y, P()->Owner()->Position().y + 0.3f, 0.05f);

  engine::SceneObject* rock = engine.CreateObject("Rock");
  rock->AddComponent<ShieldCanKillObj>();
  engine::SceneObject* shot = engine.CreateObject("Shot");
  // The `source` object passed with the damage decides what is switched off: the rock carries
  // ShieldCanKillObj and goes, the shot does not and stays. Both cost a hit, which leaves 3 - 2 =
  // 1.
  P()->TakeDamage(10, {0, 0}, rock, rock->Position());
  engine.StepFrames(1);
  P()->TakeDamage(10, {0, 0}, shot, shot->Position());
  EXPECT_FALSE(rock->ActiveSelf());
  EXPECT_TRUE(shot->ActiveSelf());
  EXPECT_EQ(shield->hits, 1);
}

TEST_F(ShieldTest, ASecondShieldPickUpWaitsWhileAShieldIsOn) {
  MakeScene();
  TakeShield(3, 30);
  // At 0.1 from the player the 0.6-wide volume is touched at once, so only the shield already on
  // keeps this pick-up waiting.
  auto* second = PickUp<ShieldCollect>(0.1f);
  second->Shield = ShieldTemplate();
  engine.StepFrames(3);
  EXPECT_FALSE(second->isWork);
  EXPECT_TRUE(second->Owner()->ActiveSelf());
  int shields = 0;
  // Two templates exist by now and FindAll returns them too; without the check they would be
  // counted as shields.
  for (Shield* s : engine.FindAll<Shield>())
    if (!s->Owner()->IsTemplate()) ++shields;
  EXPECT_EQ(shields, 1);
}

TEST_F(ShieldTest, AStoringPickUpAddsToTheStoreOnceEvenWhenTouchedTwice) {
  MakeScene();
  GlobalValue::storeShield(1);
  // A second collider on the player: one touch reports twice.
  auto* extra = P()->Owner()->AddComponent<engine::BoxCollider>();
  extra->size = {0.6f, 0.6f};
  extra->isTrigger = true;
  auto* pick = PickUp<ShieldCollect>();
  pick->useImmediately = false;
  pick->numberAddIfNoUseImmediately = 3;
  // The pick-up removes itself when taken, so it is watched through a Ref, which turns null.
  // `pick` must not be used after the frames below.
  engine::Ref<ShieldCollect> ref = pick;
  engine.StepFrames(3);
  // Once gives 1 + 3 = 4; counting both reports would give 7.
  EXPECT_EQ(GlobalValue::storeShield(), 4);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(gm->isUsingShield);
}

TEST_F(ShieldTest, TheActionButtonSpendsOneStoredShieldPerShield) {
  MakeScene();
  auto* ui = engine.CreateObject("ItemActions")->AddComponent<ItemActionUI>();
  ui->Shield = ShieldTemplate();
  ui->shieldCoolDown = 0.5f;
  GlobalValue::storeShield(2);
  engine.StepFrames(1);
  ui->ActiveShield();
  engine.StepFrames(1);
  EXPECT_EQ(GlobalValue::storeShield(), 1);
  ASSERT_NE(ActiveShield(), nullptr);
  // A shield from the button takes its time and hits from the panel's own settings, not from a
  // pick-up.
  EXPECT_FLOAT_EQ(ActiveShield()->time, ui->shieldTime);
  EXPECT_EQ(ActiveShield()->hits, ui->shieldHits);
  // Pressed again while the shield is on (and after the cool-down): refused, nothing spent.
  engine.StepFrames(40);
  ui->ActiveShield();
  EXPECT_EQ(GlobalValue::storeShield(), 1);

  ActiveShield()->StopShield();
  // The stop needs 12 frames, and the button gives no new shield until `isUsingShield` is off.
  engine.StepFrames(15);
  ASSERT_FALSE(gm->isUsingShield);
  ui->ActiveShield();
  EXPECT_EQ(GlobalValue::storeShield(), 0);
  // No frame is stepped after the press: the new shield is in the scene as soon as the button call
  // returns, and this line depends on that.
  ActiveShield()->StopShield();
  engine.StepFrames(15);
  // Nothing stored: the button gives nothing.
  ui->ActiveShield();
  engine.StepFrames(1);
  EXPECT_EQ(GlobalValue::storeShield(), 0);
  EXPECT_EQ(ActiveShield(), nullptr);
}

TEST_F(ShieldTest, TheButtonIsShownWithItsCountAndWaitsForItsCoolDown) {
  MakeScene();
  engine::SceneObject* panel = engine.CreateObject("ItemActions");
  auto* ui = panel->AddComponent<ItemActionUI>();
  engine::SceneObject* button = engine.CreateObject("ShieldButton", panel);
  ui->shieldBut = button->AddComponent<engine::Button>();
  ui->shieldTxt = engine.CreateObject("Count", button)->AddComponent<engine::Text>();
  ui->shieldImage = engine.CreateObject("Fill", button)->AddComponent<engine::Image>();
  ui->Shield = ShieldTemplate();
  ui->shieldCoolDown = 1;
  GlobalValue::storeShield(0);
  engine.StepFrames(1);
  EXPECT_FALSE(button->ActiveSelf());
  GlobalValue::storeShield(3);
  // The panel shows or hides the button and writes the count while frames run, so each change of
  // the store needs a frame before it can be checked.
  engine.StepFrames(1);
  EXPECT_TRUE(button->ActiveSelf());
  EXPECT_EQ(ui->shieldTxt->text, "3");
  ui->ActiveShield();
  // 30 of the 60 cool-down frames fill the image to one half. The 32 below bring the total to 62,
  // when the image is full and the button can be pressed again.
  engine.StepFrames(30);
  EXPECT_EQ(ui->shieldTxt->text, "2");
  EXPECT_FALSE(ui->shieldBut->interactable);
  EXPECT_NEAR(ui->shieldImage->fillAmount, 0.5f, 0.05f);
  engine.StepFrames(32);
  EXPECT_TRUE(ui->shieldBut->interactable);
  EXPECT_FLOAT_EQ(ui->shieldImage->fillAmount, 1);
}

TEST_F(ShieldTest, ThePanelRefusesTouchesWhileAShieldIsOnAndHidesWithTheHidingPlayer) {
  MakeScene();
  engine::Layers::SetName(13, "HidingZone");
  engine::SceneObject* panel = engine.CreateObject("ItemActions");
  auto* ui = panel->AddComponent<ItemActionUI>();
  ui->canvasGroup = panel->AddComponent<engine::CanvasGroup>();
  engine::SceneObject* buttons = engine.CreateObject("Buttons", panel);
  // The container is a child, so hiding it leaves the panel object that carries ItemActionUI
  // active, and the buttons can be brought back later.
  ui->container = buttons;
  ui->Shield = ShieldTemplate();
  GlobalValue::storeShield(1);
  engine.StepFrames(1);
  EXPECT_TRUE(ui->canvasGroup->interactable);
  ui->ActiveShield();
  engine.StepFrames(2);
  EXPECT_FALSE(ui->canvasGroup->interactable);
  ActiveShield()->StopShield();
  engine.StepFrames(15);
  EXPECT_TRUE(ui->canvasGroup->interactable);

  // Hiding is told by the player's layer alone; putting the old layer back shows the buttons again
  // one frame later.
  P()->Owner()->SetLayer(13);
  engine.StepFrames(1);
  EXPECT_FALSE(buttons->ActiveSelf());
  P()->Owner()->SetLayer(kPlayerLayer);
  engine.StepFrames(1);
  EXPECT_TRUE(buttons->ActiveSelf());
}

TEST_F(ShieldTest, AMissingShieldTemplateIsLoggedAndNoShieldAppears) {
  MakeScene();
  auto* ui = engine.CreateObject("ItemActions")->AddComponent<ItemActionUI>();
  GlobalValue::storeShield(1);
  ui->ActiveShield();
  engine.StepFrames(2);
  // The message ends with the name of the object that lacks the template: "ItemActions" here and
  // "PickUp", the name PowerUpWorld gives its pick-ups, further down.
  EXPECT_TRUE(logs.Has("Place the Shield inItemActions"));
  EXPECT_EQ(GlobalValue::storeShield(), 0);
  EXPECT_FALSE(gm->isUsingShield);

  auto* pick = PickUp<ShieldCollect>();
  engine.StepFrames(20);
  EXPECT_TRUE(logs.Has("Place the Shield inPickUp"));
  EXPECT_EQ(ActiveShield(), nullptr);
  Hurt(40);
  // With no shield to take it, the hit of 40 lands in full: 100 - 40 = 60.
  EXPECT_EQ(P()->Health, 60);
  (void)pick;
}

TEST_F(ShieldTest, ThePlainShieldButtonSpendsItsStoreOnlyWithNoShieldOn) {
  MakeScene();
  auto* ui = engine.CreateObject("ShieldButton")->AddComponent<ShieldUI>();
  ui->shield = ShieldTemplate();
  GlobalValue::shieldBullet(0);
  engine.StepFrames(1);
  // Two shields are added and one of them is put on at once, which leaves 1 in the store.
  ui->AddAmount(2, 5, 1, true, {});
  engine.StepFrames(1);
  EXPECT_EQ(ui->amount(), 1);
  ASSERT_NE(ActiveShield(), nullptr);
  EXPECT_EQ(ActiveShield()->hits, 1);
  // Refused because a shield is on, so the count stays at 1.
  ui->UseShield();
  EXPECT_EQ(ui->amount(), 1);
}

}  // namespace
}  // namespace game::testing
