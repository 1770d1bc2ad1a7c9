// The jump control with a rope in reach and inside a cannon, and the attack and ladder
// refusals, against small stand-ins of the rope control, the cannon and the ladder checker.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/core/interfaces.h"
#include "input_world.h"

namespace game::testing {
namespace {

// Tests the controls against fake partners that implement the game's interfaces, covering ropes,
// cannons and ladders, and checks two links between player, game manager and controls. The rope
// and cannon tests add the fakes first, call SetAgain so the controls find them, and then trigger
// an action. The ladder cases instead hand the fake straight to the player. Results are read from
// counters, the shared shot list, the log and the controls' own flags.
class FakeRope : public engine::Component, public IRopeControl {
 public:
  bool current = false;
  int clicks = 0;
  bool HasCurrentRope() const override { return current; }
  void Click() override { ++clicks; }
};

// Implements ICannon, so the tests here use it without registering a kind. The shot list is shared
// by all instances and must be cleared before use.
class FakeCannon : public engine::Component, public ICannon {
 public:
  static std::vector<std::string>& Shots() {
    static std::vector<std::string> s;
    return s;
  }
  void FireCannon() override { Shots().push_back(Owner()->Name()); }
};

// Rope, hanging and dialogue describe the state before the jump; clicks and jumps are what it must
// lead to.
struct RopeCase {
  const char* name;
  bool ropeInReach;
  bool hanging;
  bool dialogue;
  int clicks;
  bool jumps;
};

class RopeJumpTest : public InputWorld, public ::testing::WithParamInterface<RopeCase> {};

TEST_P(RopeJumpTest, CatchesTheRopeOrJumps) {
  const RopeCase& c = GetParam();
  auto* rope = engine.CreateObject("RopeButton")->AddComponent<FakeRope>();
  rope->current = c.ropeInReach;
  // The controls had their first frame in SetUp, before this rope existed, so they must look for
  // partners again.
  ci->SetAgain();
  P()->isHaningRope = c.hanging;
  gm->isInDialogue = c.dialogue;
  engine::LogCapture log;
  ci->Jump();
  EXPECT_EQ(rope->clicks, c.clicks);
  EXPECT_EQ(log.Has("Jump"), c.jumps);  // the player's own jump
}

// Dialogue blocks a jump but not a catch: with a rope in reach it still gives 1 click, without one
// it gives neither click nor jump. Hanging turns the rope in reach into a jump with 0 clicks.
INSTANTIATE_TEST_SUITE_P(
    Cases, RopeJumpTest,
    ::testing::Values(RopeCase{"RopeInReachIsCaught", true, false, false, 1, false},
                      RopeCase{"CaughtDuringADialogueToo", true, false, true, 1, false},
                      RopeCase{"HangingJumpsOff", true, true, false, 0, true},
                      RopeCase{"NoRopeJumps", false, false, false, 0, true},
                      RopeCase{"NoRopeInADialogueDoesNothing", false, false, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

class RopeAndCannonTest : public InputWorld {};

TEST_F(RopeAndCannonTest, CatchRopeIsRefusedInACannon) {
  auto* rope = engine.CreateObject("RopeButton")->AddComponent<FakeRope>();
  rope->current = true;
  ci->SetAgain();
  P()->isInCannon = true;
  ci->CatchRope();
  EXPECT_EQ(rope->clicks, 0);
  P()->isInCannon = false;
  ci->CatchRope();
  EXPECT_EQ(rope->clicks, 1);
}

TEST_F(RopeAndCannonTest, JumpInACannonFiresEveryCannonInOrderAndDoesNotJump) {
  FakeCannon::Shots().clear();
  // The creation order C1, C2, C3 is also the order in which the shots are expected.
  for (const char* name : {"C1", "C2", "C3"}) engine.CreateObject(name)->AddComponent<FakeCannon>();
  ci->SetAgain();
  ASSERT_EQ(ci->cannons.size(), 3u);
  int events = 0;
  // The handler refers to a local variable and is not removed here; the fixture clears the event
  // before the next test's actions.
  ControllerInput::fireCannonEvent.Subscribe(this, [&] { ++events; });
  P()->isInCannon = true;
  engine::LogCapture log;
  ci->Jump();
  EXPECT_EQ(FakeCannon::Shots(), (std::vector<std::string>{"C1", "C2", "C3"}));
  EXPECT_EQ(events, 0);  // the cannons are fired directly, not through the event
  EXPECT_TRUE(log.Has("F"));
  EXPECT_FALSE(log.Has("Jump"));
  // The cannon key raises the event instead.
  engine::input::KeyEvent(engine::kKeyC, true);
  engine.StepFrames(1);
  EXPECT_EQ(events, 1);
  // The count stays at 3 because the key only raises the event; another direct round would make it
  // 6.
  EXPECT_EQ(FakeCannon::Shots().size(), 3u);
}

// The two flags are independent, so a case can also describe a player who is not climbing at all.
class FakeLadderChecker : public engine::Component, public ILadderClimbing {
 public:
  bool climbing = false;
  bool eightDirections = false;
  bool IsClimbing() const override { return climbing; }
  bool IsOnEightDirectionLadder() const override { return eightDirections; }
};

struct LadderCase {
  const char* name;
  bool climbing;
  bool eightDirections;
  bool holdsOnly;  // the press only records the held side
};

class LadderPressTest : public InputWorld, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(LadderPressTest, SidewaysPressOnALadder) {
  const LadderCase& c = GetParam();
  auto* ladder = P()->Owner()->AddComponent<FakeLadderChecker>();
  // Assigned by hand, because the player's first frame ran in SetUp before this checker was added.
  P()->playerCheckLadderZone = ladder;
  ladder->climbing = c.climbing;
  ladder->eightDirections = c.eightDirections;
  ci->MoveLeft(false);
  EXPECT_EQ(ci->isHoldingLeft, c.holdsOnly);
  EXPECT_EQ(ci->isMoveLeft, !c.holdsOnly);
  ci->MoveRight(false);
  // Pressed with no release of left in between. On an ordinary ladder left was being held, so the
  // check below shows that the new side replaces the old one.
  EXPECT_EQ(ci->isHoldingRight, c.holdsOnly);
  EXPECT_FALSE(ci->isHoldingLeft);
  EXPECT_EQ(ci->isMoveRight, !c.holdsOnly);
}

// Only climbing on a ladder without eight directions records a hold and leaves the move flags
// false; the other two cases set the move flag and record no hold.
INSTANTIATE_TEST_SUITE_P(Cases, LadderPressTest,
                         ::testing::Values(LadderCase{"OrdinaryLadderHolds", true, false, true},
                                           LadderCase{"EightDirectionLadderWalks", true, true,
                                                      false},
                                           LadderCase{"NotClimbingWalks", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RopeAndCannonTest, ThePlayerFindsItsLadderCheckerOnTheFirstFrame) {
  engine::SceneObject* hero = P()->Owner();
  auto* ladder = hero->AddComponent<FakeLadderChecker>();
  // The copy is made after the checker was added, so it has its own checker and its first frame is
  // still to come.
  engine::SceneObject* copy = engine.Instantiate(*hero);
  engine.StepFrames(1);
  Player* p = copy->GetComponent<Player>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->playerCheckLadderZone.Get(), copy->GetComponent<FakeLadderChecker>());
  // A reference to the original's checker would tie the copy to another character's ladder state.
  EXPECT_NE(p->playerCheckLadderZone.Get(), ladder);
}

TEST_F(RopeAndCannonTest, TheGameManagerKnowsTheControls) {
  // The fixture never assigns this field, so the link must come from the game code during setup or
  // the first frame.
  EXPECT_EQ(gm->controllerInput.Get(), ci);
}

}  // namespace
}  // namespace game::testing
