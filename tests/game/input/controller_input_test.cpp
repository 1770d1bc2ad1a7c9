// The controls' operations, refusals, keyboard order, held buttons and on-screen layout.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/input/bullet_button_available_ui.h"
#include "input_world.h"

namespace game::testing {
namespace {

using engine::kKeyDownArrow;
using engine::kKeyLeftArrow;
using engine::kKeyRightArrow;
using engine::kKeySpace;
using engine::kKeyUpArrow;

class ControlsTest : public InputWorld {};

// Down replaces the whole input, so the held left is gone from it for that frame. Releasing Down
// stops the character with StopMove(0), which leaves isMoveLeft set; one frame later the held
// button issues the move again.
TEST_F(ControlsTest, HeldLeftWithDownStopsForOneFrameThenWalksOn) {
  ci->MoveLeft(true);
  Frame(5);
  EXPECT_EQ(P()->input.x, -1);
  Press(kKeyDownArrow);
  Frame();
  EXPECT_EQ(P()->input, (engine::Vec2{0, -1}));
  Release(kKeyDownArrow);
  Frame();
  // StopMove(0) stopped the character but kept the held direction.
  EXPECT_EQ(P()->input, (engine::Vec2{0, 0}));
  EXPECT_TRUE(ci->isMoveLeft);
  const float x = X();
  Frame();
  EXPECT_EQ(P()->input.x, -1);
  Frame(5);
  EXPECT_LT(X(), x);
}

TEST_F(ControlsTest, HeldButtonReissuesTheMoveEveryFrame) {
  ci->MoveRight(true);
  Frame();
  for (int i = 0; i < 3; ++i) {
    // Something else stops and turns the character; the held button wins the next frame.
    P()->input = {0, 0};
    P()->Flip();
    Frame();
    EXPECT_EQ(P()->input.x, 1) << i;
    EXPECT_TRUE(P()->isFacingRight()) << i;
  }
  const float x = X();
  Frame(20);
  EXPECT_GT(X(), x + 0.5f);
  ci->StopMove(1);
  Frame(20);
  const float stopped = X();
  Frame(10);
  EXPECT_NEAR(X(), stopped, 0.01f);  // only the last of the slow-down
  EXPECT_FALSE(ci->isMoveRight);
}

// Every game state but Playing: neither buttons nor the keyboard reach the player.
class ControlsRefusedInStateTest : public InputWorld,
                                   public ::testing::WithParamInterface<GameState> {};

TEST_P(ControlsRefusedInStateTest, NothingMovesOrJumps) {
  int ups = 0;
  ControllerInput::pressUpButton.Subscribe(this, [&] { ++ups; });
  ci->MoveRight(true);  // held since Playing
  Frame();
  gm->State = GetParam();
  // Right is still flagged as held when the state changes. StopMove halts the player, and the
  // position is taken three frames later, so any movement after that would come from the held flag
  // or the new presses.
  P()->StopMove();
  Frame(3);
  const engine::Vec3 at = P()->Owner()->Position();

  ci->MoveLeft(true);
  EXPECT_FALSE(ci->isMoveLeft);
  ci->MoveUp();
  ci->MoveDown();
  ci->Jump();
  Press(kKeySpace);
  Press(kKeyUpArrow);
  Press(kKeyLeftArrow);
  Frame(20);
  EXPECT_EQ(P()->input, (engine::Vec2{0, 0}));
  EXPECT_FLOAT_EQ(P()->Owner()->Position().x, at.x);
  EXPECT_FLOAT_EQ(P()->Owner()->Position().y, at.y);
  EXPECT_EQ(ups, 0);
  EXPECT_FALSE(ci->isMoveLeft);

  // Releases and the events still work, without a player call.
  ci->StopMove(1);
  // StopMove has to clear the flag in every state, otherwise a button released during a pause
  // would walk the player on once play goes on.
  EXPECT_FALSE(ci->isMoveRight);
  int fired = 0;
  ControllerInput::fireCannonEvent.Subscribe(this, [&] { ++fired; });
  ci->FireCannon();
  EXPECT_EQ(fired, 1);
}

INSTANTIATE_TEST_SUITE_P(States, ControlsRefusedInStateTest,
                         ::testing::Values(GameState::Menu, GameState::GameOver, GameState::Success,
                                           GameState::Pause, GameState::Waiting));

TEST_F(ControlsTest, DialogueRefusesMovesAndJumpsAndShowsOnlyTheNextButton) {
  CountingZone* first = Zone("First", 50);
  Zone("Second", 60);
  // SetAgain is called once both zones exist. The second zone is there to show that the tap
  // further down picks the first of the scene.
  ci->SetAgain();
  int ups = 0;
  ControllerInput::pressUpButton.Subscribe(this, [&] { ++ups; });
  gm->isInDialogue = true;
  const float y = Y();
  ci->MoveLeft(true);
  ci->MoveRight(true);
  ci->MoveUp();
  ci->MoveDown();
  ci->Jump();
  Press(kKeySpace);
  Frame(10);
  EXPECT_FALSE(ci->isMoveLeft);
  EXPECT_FALSE(ci->isMoveRight);
  EXPECT_EQ(ups, 0);
  EXPECT_FLOAT_EQ(Y(), y);
  // Alpha 0 only hides the group; interactable and blocksRaycasts have to go off too, or the
  // invisible buttons would still take taps.
  EXPECT_EQ(actions->alpha, 0);
  EXPECT_FALSE(actions->interactable);
  EXPECT_FALSE(actions->blocksRaycasts);
  EXPECT_EQ(direction->alpha, 0);
  EXPECT_TRUE(dialogueNext->ActiveSelf());

  // Tapping on goes to the first zone of the scene, whichever started the dialogue.
  ci->DialogueTapToNext();
  EXPECT_EQ(CountingZone::Journal(), (std::vector<std::string>{"First"}));
  EXPECT_EQ(ci->butActive.Get(), first);

  gm->isInDialogue = false;
  Frame();
  ci->DialogueTapToNext();
  EXPECT_EQ(CountingZone::Journal().size(), 1u);
  EXPECT_EQ(actions->alpha, 1);
  EXPECT_TRUE(actions->interactable);
  EXPECT_EQ(direction->alpha, 0.5f);
  EXPECT_FALSE(dialogueNext->ActiveSelf());
}

// Keys pressed and released together: the horizontal keys take the first match only, the other
// controls are handled independently.
struct KeyCase {
  // Also used as the end of the GoogleTest test name, so it has to be unique and made of letters
  // and digits.
  const char* name;
  std::vector<std::pair<int, bool>> before;  // key events, one frame each
  std::vector<std::pair<int, bool>> frame;   // key events of the frame under test
  bool moveLeft, moveRight;
  engine::Vec2 input;  // the player's input after that frame
};

class KeyboardOrderTest : public InputWorld, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardOrderTest, FirstMatchOnly) {
  const KeyCase& c = GetParam();
  for (auto [key, down] : c.before) {
    engine::input::KeyEvent(key, down);
    Frame();
  }
  // The events are all fed in before a single frame, so the controls see them as happening
  // together. In LeftBeatsRight the right key comes first in the list and left still wins.
  for (auto [key, down] : c.frame) engine::input::KeyEvent(key, down);
  Frame();
  EXPECT_EQ(ci->isMoveLeft, c.moveLeft);
  EXPECT_EQ(ci->isMoveRight, c.moveRight);
  EXPECT_EQ(P()->input, c.input);
}

// The flags change in the frame of the key event, but a horizontal move reaches the player's input
// one frame later. So LeftBeatsRight expects isMoveLeft with an input of {0, 0}, and
// RightPressBeatsLeftRelease expects isMoveRight while the input is still {-1, 0} from the frame
// before. Up and Down act at once, as {0, 1} shows.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardOrderTest,
    ::testing::Values(KeyCase{"LeftBeatsRight",
                              {},
                              {{kKeyRightArrow, true}, {kKeyLeftArrow, true}},
                              true,
                              false,
                              {0, 0}},
                      // Left released wins: right stays held and the character was only stopped.
                      KeyCase{"LeftReleaseBeatsRightRelease",
                              {{kKeyLeftArrow, true}, {kKeyRightArrow, true}},
                              {{kKeyLeftArrow, false}, {kKeyRightArrow, false}},
                              false,
                              true,
                              {0, 0}},
                      // A press beats a release: left goes on, no stop.
                      KeyCase{"RightPressBeatsLeftRelease",
                              {{kKeyLeftArrow, true}},
                              {{kKeyLeftArrow, false}, {kKeyRightArrow, true}},
                              false,
                              true,
                              {-1, 0}},
                      // Up and Down are separate chains: both act, Up last.
                      KeyCase{"DownAndUpBothAct",
                              {},
                              {{kKeyDownArrow, true}, {kKeyUpArrow, true}},
                              false,
                              false,
                              {0, 1}},
                      KeyCase{"WalkingOnWhileDownGoes",
                              {{kKeyLeftArrow, true}, {kKeyDownArrow, true}},
                              {{kKeyDownArrow, false}},
                              true,
                              false,
                              {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlsTest, KeyAssignmentComesFromTheKeyboardComponent) {
  DefaultValueKeyboard::Instance->Right = engine::kKeyD;
  // The arrow key has lost its meaning because Right now names D. The arrow stays down while D is
  // pressed, but it had no effect, so the flag below comes from D.
  Press(kKeyRightArrow);
  Frame();
  EXPECT_FALSE(ci->isMoveRight);
  Press(engine::kKeyD);
  Frame();
  EXPECT_TRUE(ci->isMoveRight);
}

TEST_F(ControlsTest, SceneWithoutKeyAssignmentUsesTheDefaultKeys) {
  // The static Instance turns false once the object is gone, and the controls must then fall back
  // to the default keys and not read through it.
  engine.Remove(DefaultValueKeyboard::Instance->Owner());
  Frame();
  ASSERT_FALSE(DefaultValueKeyboard::Instance);
  Press(kKeyRightArrow);
  Frame();
  EXPECT_TRUE(ci->isMoveRight);
}

TEST_F(ControlsTest, GameControllerDrivesTheSameControls) {
  engine::input::SetControllerMapping(engine::ControllerMapping::Default());
  engine::input::ControllerAxis(engine::kPadLeftX, 0.9f);
  Frame();
  EXPECT_TRUE(ci->isMoveRight);
  // The stick returns to rest in the same frame as the D-pad is pressed, so right has to be
  // dropped and left taken over together.
  engine::input::ControllerAxis(engine::kPadLeftX, 0);
  engine::input::ControllerButton(engine::kPadDpadLeft, true);
  Frame();
  EXPECT_FALSE(ci->isMoveRight);
  EXPECT_TRUE(ci->isMoveLeft);
  const float ground = Y();
  engine::input::ControllerButton(engine::kPadA, true);
  Frame(5);
  EXPECT_GT(Y(), ground);
  engine::input::ControllerButton(engine::kPadDpadLeft, false);
  Frame();
  EXPECT_FALSE(ci->isMoveLeft);
}

TEST_F(ControlsTest, SpaceJumpsAndItsReleaseCutsTheJump) {
  const float ground = Y();
  Press(kKeySpace);
  Frame();
  EXPECT_GT(P()->velocity.y, P()->minJumpVelocity);
  // Space is released three frames into the jump, while the player still rises: the speed is cut
  // to minJumpVelocity at most, but the player isn't put back on the ground, as the height shows.
  Frame(2);
  Release(kKeySpace);
  Frame();
  EXPECT_LE(P()->velocity.y, P()->minJumpVelocity);
  EXPECT_GT(Y(), ground + 0.1f);
}

class HidingZoneTest : public InputWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(HidingZoneTest, ActionButtonsFadeAndJumpButtonsFollowThePermission) {
  const bool canJump = GetParam();
  P()->canJumpWhenHidingZone = canJump;
  P()->Owner()->SetLayer(kHidingZoneLayer);
  Frame();
  EXPECT_EQ(actions->alpha, 0);
  EXPECT_FALSE(actions->interactable);
  EXPECT_FALSE(actions->blocksRaycasts);
  // A group that ignores its parent groups keeps its own alpha and input, so the jump button stays
  // usable inside the faded action group exactly when jumping is allowed.
  EXPECT_EQ(jump->ignoreParentGroups, canJump);
  EXPECT_EQ(direction->alpha, 0.5f);
  P()->Owner()->SetLayer(kPlayerLayer);
  Frame();
  EXPECT_EQ(actions->alpha, 1);
  EXPECT_TRUE(actions->interactable);
  EXPECT_TRUE(actions->blocksRaycasts);
  EXPECT_FALSE(jump->ignoreParentGroups);
}

INSTANTIATE_TEST_SUITE_P(Permission, HidingZoneTest, ::testing::Bool());

TEST_F(ControlsTest, CannonAndPartnerButtonsFollowThePlayer) {
  engine::SceneObject* group = engine.CreateObject("Group1");
  ci->group1 = group;
  // isInTheCannon switches the buttons; isInCannon, set in the test after this one, is a different
  // field, which turns the jump into a shot and refuses moves.
  P()->isInTheCannon = true;
  P()->playerWithPartner = true;
  Frame();
  EXPECT_FALSE(group->ActiveSelf());
  EXPECT_TRUE(cannonFire->ActiveSelf());
  EXPECT_TRUE(partner->ActiveSelf());
  P()->isInTheCannon = false;
  P()->playerWithPartner = false;
  Frame();
  EXPECT_TRUE(group->ActiveSelf());
  EXPECT_FALSE(cannonFire->ActiveSelf());
  EXPECT_FALSE(partner->ActiveSelf());
}

TEST_F(ControlsTest, InACannonJumpFiresInsteadOfJumpingAndMovesAreRefused) {
  // What the cannon does with the jump is checked here through the log, so the test looks for its
  // lines and for the absence of the player's own "Jump" line.
  engine::LogCapture log;
  P()->isInCannon = true;
  const float y = Y();
  ci->Jump();
  ci->MoveRight(true);
  Frame(5);
  EXPECT_FLOAT_EQ(Y(), y);
  EXPECT_FALSE(ci->isMoveRight);
  EXPECT_TRUE(log.Has("True"));
  EXPECT_TRUE(log.Has("F"));
  EXPECT_FALSE(log.Has("Jump"));  // the player's own jump never ran
}

TEST_F(ControlsTest, StaticEventsCallSubscribersInOrderAndNothingWithoutThem) {
  ci->FireCannon();  // no subscriber: nothing happens
  ci->ExitPartner();
  std::vector<std::string> calls;
  // Their values are not used. Each address is the key under which a subscriber is added and
  // removed, so three distinct variables are needed.
  int a, b, c;
  ControllerInput::partnerEvent.Subscribe(&a, [&] { calls.push_back("a"); });
  ControllerInput::partnerEvent.Subscribe(&b, [&] { calls.push_back("b"); });
  ControllerInput::partnerEvent.Subscribe(&c, [&] { calls.push_back("c"); });
  ControllerInput::partnerEvent.Unsubscribe(&b);
  ci->ExitPartner();
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
  ci->FireCannon();
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ControlsTest, RespawnForgetsHeldDirections) {
  engine::LogCapture log;
  ci->MoveLeft(true);
  // One flag is set by a call and the other directly; a respawn has to clear both, or the held
  // move would be issued again on the next frame.
  ci->isHoldingRight = true;
  Frame();
  ci->IOnRespawn();
  EXPECT_TRUE(log.Has("StopMove"));
  EXPECT_FALSE(ci->isMoveLeft);
  EXPECT_FALSE(ci->isHoldingRight);
  EXPECT_EQ(P()->input, (engine::Vec2{0, 0}));
}

TEST_F(ControlsTest, StopMoveWorksWithoutAGameManager) {
  ci->MoveRight(true);
  engine.Remove(gm->Owner());
  Frame();
  ci->StopMove(1);
  ci->StopMoveForTouch(0);
  EXPECT_FALSE(ci->isMoveRight);
  // Nothing is asserted from here on: the test passes if these calls and the frames run without a
  // game manager to ask for the state.
  ci->Jump();
  ci->MoveUp();
  Frame(3);
}

TEST_F(ControlsTest, BulletTextShowsTheStoredCount) {
  engine::SceneObject* label = engine.CreateObject("Bullets");
  ci->bulletText = label->AddComponent<engine::Text>();
  GlobalValue::normalBullet(7);
  // The label is written during the frame update, so the newly stored count shows only after this
  // frame.
  Frame();
  EXPECT_EQ(ci->bulletText->text, "7");
}

TEST_F(ControlsTest, GrenadeTextShowsTheStoredCount) {
  ci->grenadeText = engine.CreateObject("Grenades")->AddComponent<engine::Text>();
  GlobalValue::grenade(3);
  Frame();
  EXPECT_EQ(ci->grenadeText->text, "3");
}

struct BulletCase {
  BulletType type;
  int stored;
  bool available;
};

class BulletButtonTest : public InputWorld, public ::testing::WithParamInterface<BulletCase> {};

// Stock alone isn't enough: Power and Dart are refused with 3 stored. Normal needs a count above
// zero, so -2 is refused like 0. No frame is run between storing the count and asking, so the
// answer must not depend on an update.
TEST_P(BulletButtonTest, OnlyNormalBulletsInStock) {
  auto* b = engine.CreateObject("Bullet")->AddComponent<BulletButtonAvailableUI>();
  b->bulletType = GetParam().type;
  GlobalValue::normalBullet(GetParam().stored);
  EXPECT_EQ(b->isAvailable(), GetParam().available);
}

INSTANTIATE_TEST_SUITE_P(Types, BulletButtonTest,
                         ::testing::Values(BulletCase{BulletType::Normal, 3, true},
                                           BulletCase{BulletType::Normal, 0, false},
                                           BulletCase{BulletType::Normal, -2, false},
                                           BulletCase{BulletType::Power, 3, false},
                                           BulletCase{BulletType::Dart, 3, false}));

}  // namespace
}  // namespace game::testing
