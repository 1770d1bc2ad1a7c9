// Interactive zones: the player within reach, the first-approach activation, the Up control,
// the prompt and its hint.
#include <string>
#include <vector>

#include "input_world.h"

namespace game::testing {
namespace {

using Journal = std::vector<std::string>;

class ZoneTest : public InputWorld {
 protected:
  // Walks the player to x (±0.1) with the held buttons.
  void WalkTo(float x) {
    if (X() < x)
      ci->MoveRight(true);
    else
      ci->MoveLeft(true);
    for (int i = 0; i < 600 && std::abs(X() - x) > 0.1f; ++i) Frame();
    ci->StopMove(1);
    ci->StopMove(-1);
    Frame();
  }
};

struct AutoCase {
  bool autoActive;
  Journal afterApproach;
};

class ZoneAutoActiveTest : public ZoneTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(ZoneAutoActiveTest, ActivatesByItselfOnceThenOnlyThroughUp) {
  CountingZone* zone = Zone("Sign", 4);
  zone->AutoActiveFirstTime = GetParam().autoActive;
  Frame();
  EXPECT_FALSE(zone->isPlayerInZone);
  EXPECT_TRUE(CountingZone::Journal().empty());
  WalkTo(4);
  Frame(30);  // staying near does not activate again
  EXPECT_TRUE(zone->isPlayerInZone);
  EXPECT_EQ(CountingZone::Journal(), GetParam().afterApproach);
  WalkTo(10);
  EXPECT_FALSE(zone->isPlayerInZone);
  ci->MoveUp();  // Up out of reach: nothing
  WalkTo(4);
  EXPECT_EQ(CountingZone::Journal(), GetParam().afterApproach);
  CountingZone::Journal().clear();
  ci->MoveUp();
  EXPECT_EQ(CountingZone::Journal(), (Journal{"Sign"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, ZoneAutoActiveTest,
                         ::testing::Values(AutoCase{true, {"Sign"}}, AutoCase{false, {}}));

TEST_F(ZoneTest, ReachIsOneAndAHalfUnitsAroundTheZone) {
  CountingZone* zone = Zone("Sign", 2.5f);
  zone->AutoActiveFirstTime = false;
  // The player's box is 0.8 wide: its edge is within 1.5 units at x > 0.6.
  WalkTo(0.3f);
  EXPECT_FALSE(zone->isPlayerInZone);
  WalkTo(0.9f);
  EXPECT_TRUE(zone->isPlayerInZone);
}

TEST_F(ZoneTest, EveryZoneWithThePlayerInsideAnswersUpInSubscriptionOrder) {
  CountingZone* a = Zone("A", 3);
  CountingZone* far = Zone("Far", 40);
  CountingZone* b = Zone("B", 3.5f);
  for (CountingZone* z : {a, far, b}) z->AutoActiveFirstTime = false;
  WalkTo(3.2f);
  ci->MoveUp();
  EXPECT_EQ(CountingZone::Journal(), (Journal{"A", "B"}));
  CountingZone::Journal().clear();
  a->SetEnabled(false);
  ci->MoveUp();
  EXPECT_EQ(CountingZone::Journal(), (Journal{"B"}));
  CountingZone::Journal().clear();
  // Enabling again subscribes at the end of the list.
  a->SetEnabled(true);
  ci->MoveUp();
  EXPECT_EQ(CountingZone::Journal(), (Journal{"B", "A"}));
  CountingZone::Journal().clear();
  engine.Remove(b->Owner());
  ci->MoveUp();
  EXPECT_EQ(CountingZone::Journal(), (Journal{"A"}));
}

TEST_F(ZoneTest, PromptShowsOnEnableAndItsHintWhileThePlayerIsNear) {
  engine::SceneObject* icon = engine.CreateObject("Icon");
  engine::SceneObject* hint = engine.CreateObject("Hint");
  icon->SetActive(false);
  hint->SetActive(false);
  engine::SceneObject* o = engine.CreateObject("Sign");
  o->SetActive(false);
  o->SetPosition({5, 0.7f, 0});
  auto* zone = o->AddComponent<CountingZone>();
  zone->chatIcon = icon;
  zone->chatGuideObj = hint;
  o->SetActive(true);
  EXPECT_TRUE(icon->ActiveSelf());
  EXPECT_FALSE(zone->CanShowPrompt());  // the base shows the prompt again only without an icon
  Frame();
  EXPECT_FALSE(hint->ActiveSelf());
  WalkTo(5);
  EXPECT_TRUE(hint->ActiveSelf());
  zone->StartRoutine(zone->HidePrompt());
  Frame(10);
  EXPECT_TRUE(icon->ActiveSelf());  // 0.3 s have not passed
  Frame(15);
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_FALSE(hint->ActiveSelf());  // no hint without the prompt
}

TEST_F(ZoneTest, ActivationShowsThePromptAgainOnlyWhenAllowed) {
  // A zone without an icon may show the prompt; ShowPromptWhenColliding decides. Observed
  // through a subclass that records ShowPrompt.
  class PromptZone : public CountingZone {
   public:
    int shown = 0;
    void ShowPrompt() override { ++shown; }
  };
  for (bool allowed : {true, false}) {
    engine::SceneObject* o = engine.CreateObject("Zone");
    o->SetActive(false);
    auto* z = o->AddComponent<PromptZone>();
    z->AlwaysShowPrompt = false;
    z->ShowPromptWhenColliding = allowed;
    o->SetActive(true);
    z->Activate();
    EXPECT_EQ(z->shown, allowed ? 1 : 0) << allowed;
    engine.Remove(o);
  }
}

}  // namespace
}  // namespace game::testing
