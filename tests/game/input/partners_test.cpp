// The jump control with a rope in reach and inside a cannon, against stand-in partners.
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/input/input_partners.h"
#include "input_world.h"

namespace game::testing {
namespace {

// Checks how the controls choose between catching a rope, firing cannons and jumping, using fake
// partners that count or list the calls they get. A test adds its fakes after the fixture's first
// frame, calls SetAgain so the controls pick them up, sets the player's state and then calls Jump
// or CatchRope. The result is read from the fakes and from the captured log.
class FakeRope : public engine::Component, public IRopeControl {
 public:
  bool current = false;
  int clicks = 0;
  bool HasCurrentRope() const override { return current; }
  void Click() override { ++clicks; }
};

// Stands in for the cannon kind until the real one is registered.
class FakeCannon : public engine::Component {
 public:
  // One list for all instances, so the order of shots across several cannons can be compared.
  static std::vector<std::string>& Shots() {
    static std::vector<std::string> s;
    return s;
  }
  void FireCannon() { Shots().push_back(Owner()->Name()); }
};

// The three flags after the name are the state put in place before the jump; clicks and jumps are
// the expected result.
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
  ci->SetAgain();
  P()->isHaningRope = c.hanging;
  gm->isInDialogue = c.dialogue;
  // Capture starts after the setup, so only messages logged from here on can count as a jump.
  engine::LogCapture log;
  ci->Jump();
  EXPECT_EQ(rope->clicks, c.clicks);
  EXPECT_EQ(log.Has("Jump"), c.jumps);  // the player's own jump
}

// A rope in reach wins over a jump, even during a dialogue, unless the player already hangs: then
// the result is 0 clicks and a jump. With no rope, the dialogue alone decides whether the jump
// happens.
INSTANTIATE_TEST_SUITE_P(
    Cases, RopeJumpTest,
    ::testing::Values(RopeCase{"RopeInReachIsCaught", true, false, false, 1, false},
                      RopeCase{"CaughtDuringADialogueToo", true, false, true, 1, false},
                      RopeCase{"HangingJumpsOff", true, true, false, 0, true},
                      RopeCase{"NoRopeJumps", false, false, false, 0, true},
                      RopeCase{"NoRopeInADialogueDoesNothing", false, false, true, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

class PartnersTest : public InputWorld {};

TEST_F(PartnersTest, CatchRopeIsRefusedInACannon) {
  auto* rope = engine.CreateObject("RopeButton")->AddComponent<FakeRope>();
  rope->current = true;
  ci->SetAgain();
  P()->isInCannon = true;
  ci->CatchRope();
  EXPECT_EQ(rope->clicks, 0);
  // The same call now gives one click, which shows that the cannon flag alone caused the refusal.
  P()->isInCannon = false;
  ci->CatchRope();
  EXPECT_EQ(rope->clicks, 1);
}

TEST_F(PartnersTest, JumpInACannonFiresEveryCannonInOrderAndDoesNotJump) {
  const engine::KindInfo* known = engine::Kinds::Find("Cannon");
  // Skips only when another class holds the name. If this test runs again in the same process, the
  // name belongs to FakeCannon itself and the test goes on.
  if (known && known->registered && known != &engine::KindOf<FakeCannon>())
    GTEST_SKIP() << "the game's own cannon is registered";
  // FakeCannon derives from nothing but Component, so the kind name and method name given here are
  // what makes it reachable for code that does not know the class.
  engine::Register<FakeCannon>("Cannon").Base<engine::Component>().Method("FireCannon",
                                                                          &FakeCannon::FireCannon);
  FakeCannon::Shots().clear();
  for (const char* name : {"C1", "C2", "C3"}) engine.CreateObject(name)->AddComponent<FakeCannon>();
  ci->SetAgain();
  ASSERT_EQ(ci->cannons.size(), 3u);
  int events = 0;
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
  // Still 3: had the key fired the cannons directly as Jump did, the list would hold 6.
  EXPECT_EQ(FakeCannon::Shots().size(), 3u);
}

}  // namespace
}  // namespace game::testing
