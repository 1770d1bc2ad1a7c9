/*
 * Feeds raw key, mouse, touch and controller events into the input module and checks the state it
 * then reports. Events wait until input::BeginFrame applies them, so a test feeds first, begins a
 * frame, then asks. Down and up answers hold for one frame, while held state lasts until a release
 * is applied. Most tests call BeginFrame themselves; one leaves that to a stepping Engine.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace engine {
namespace {

// The input state lives outside the fixture, so a key left held by one test would still be down in
// the next. Resetting on both sides also covers tests that do not use this fixture.
class InputStateTest : public ::testing::Test {
 protected:
  void SetUp() override { input::Reset(); }
  void TearDown() override { input::Reset(); }
};

TEST_F(InputStateTest, KeyHeldPressedReleased) {
  input::KeyEvent(kKeyLeftArrow, true);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyDown(kKeyLeftArrow));
  EXPECT_TRUE(input::GetKey(kKeyLeftArrow));
  EXPECT_TRUE(input::AnyKey());
  // A frame with no new events ends the press edge but not the hold.
  input::BeginFrame();
  EXPECT_FALSE(input::GetKeyDown(kKeyLeftArrow));
  EXPECT_TRUE(input::GetKey(kKeyLeftArrow));
  input::KeyEvent(kKeyLeftArrow, false);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyUp(kKeyLeftArrow));
  EXPECT_FALSE(input::GetKey(kKeyLeftArrow));
  EXPECT_FALSE(input::AnyKey());
  input::BeginFrame();
  EXPECT_FALSE(input::GetKeyUp(kKeyLeftArrow));
}

TEST_F(InputStateTest, QuickTapCountsAsPressThenReleaseNextFrame) {
  input::KeyEvent(kKeySpace, true);
  input::KeyEvent(kKeySpace, false);
  // Press and release both wait for this one frame. The release is put off to the next one, so
  // code that polls GetKey once a frame cannot miss the tap.
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyDown(kKeySpace));
  EXPECT_TRUE(input::GetKey(kKeySpace));
  EXPECT_FALSE(input::GetKeyUp(kKeySpace));
  input::BeginFrame();
  EXPECT_FALSE(input::GetKeyDown(kKeySpace));
  EXPECT_FALSE(input::GetKey(kKeySpace));
  EXPECT_TRUE(input::GetKeyUp(kKeySpace));
}

TEST_F(InputStateTest, RepeatedKeyDownIsOnePress) {
  input::KeyEvent(kKeyK, true);
  input::BeginFrame();
  input::KeyEvent(kKeyK, true);  // keyboard auto-repeat
  input::BeginFrame();
  // The key was already held from the frame before, so the second event makes no new edge.
  EXPECT_FALSE(input::GetKeyDown(kKeyK));
  EXPECT_TRUE(input::GetKey(kKeyK));
}

TEST_F(InputStateTest, LastDeviceFollowsWhatWentDownAndKeyboardKeysAreTheirOwn) {
  EXPECT_EQ(input::LastDevice(), InputDevice::None);
  // One row is one frame. The rows share state and depend on their order: K goes down in the first
  // and is let go only in the last. LastDevice carries over between rows, while KeyboardKeyDown
  // answers for the current frame alone.
  struct Step {
    void (*feed)();
    InputDevice device;
    int keyboardKey;
  };
  const Step steps[] = {
      {[] { input::KeyEvent(kKeyK, true); }, InputDevice::Keyboard, kKeyK},
      // A held key repeating is no new press; a controller button on a mapped key is not a key
      // of the keyboard.
      {[] { input::KeyEvent(kKeyK, true); }, InputDevice::Keyboard, kKeyNone},
      {[] { input::ControllerButton(kPadA, true); }, InputDevice::Controller, kKeyNone},
      {[] {
         input::TouchEvent(1, TouchPhase::Began, {10, 10});
       },
       InputDevice::Touch, kKeyNone},
      {[] { input::ControllerAxis(kPadLeftX, 0.2f); }, InputDevice::Touch, kKeyNone},  // dead zone
      {[] { input::ControllerAxis(kPadLeftX, 0.9f); }, InputDevice::Controller, kKeyNone},
      {[] {
         input::MouseButton(true, {5, 5});
       },
       InputDevice::Mouse, kKeyNone},
      {[] { input::KeyEvent(kKeyK, false); }, InputDevice::Mouse, kKeyNone},  // a release
  };
  int i = 0;
  for (const Step& s : steps) {
    s.feed();
    input::BeginFrame();
    EXPECT_EQ(input::LastDevice(), s.device) << "step " << i;
    EXPECT_EQ(input::KeyboardKeyDown(), s.keyboardKey) << "step " << i;
    ++i;
  }
}

TEST_F(InputStateTest, ReleaseWithoutPressIsIgnored) {
  input::KeyEvent(kKeyL, false);
  input::BeginFrame();
  EXPECT_FALSE(input::GetKeyUp(kKeyL));
  EXPECT_FALSE(input::GetKey(kKeyL));
}

TEST_F(InputStateTest, MouseQuickTapKeepsHeldForOneFrame) {
  input::MouseButton(true, {10, 20});
  input::MouseButton(false, {12, 22});
  input::BeginFrame();
  EXPECT_TRUE(input::MouseDown());
  EXPECT_TRUE(input::PointerDown());
  EXPECT_TRUE(input::MouseHeld());
  EXPECT_FALSE(input::MouseUp());
  // Only the button release is put off; the position already is that of the later event.
  EXPECT_EQ(input::MousePosition(), (Vec2{12, 22}));
  input::BeginFrame();
  EXPECT_FALSE(input::MouseDown());
  EXPECT_FALSE(input::MouseHeld());
  EXPECT_TRUE(input::MouseUp());
}

TEST_F(InputStateTest, TouchQuickTapBeginsThenEndsNextFrame) {
  input::TouchEvent(7, TouchPhase::Began, {100, 200});
  input::TouchEvent(7, TouchPhase::Ended, {101, 201});
  input::BeginFrame();
  ASSERT_EQ(input::Touches().size(), 1u);
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Began);
  EXPECT_TRUE(input::PointerDown());
  input::BeginFrame();
  ASSERT_EQ(input::Touches().size(), 1u);
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input::Touches()[0].position, (Vec2{101, 201}));
  // An ended touch stays listed for one frame so its end can be read, and is dropped by the next.
  input::BeginFrame();
  EXPECT_TRUE(input::Touches().empty());
}

TEST_F(InputStateTest, TwoTouchesKeepTheirIdsAndPhases) {
  input::TouchEvent(1, TouchPhase::Began, {10, 10});
  input::BeginFrame();
  input::TouchEvent(2, TouchPhase::Began, {50, 50});
  input::TouchEvent(1, TouchPhase::Moved, {12, 10});
  input::BeginFrame();
  ASSERT_EQ(input::Touches().size(), 2u);
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(input::Touches()[1].phase, TouchPhase::Began);
  EXPECT_EQ(input::PointerPosition(), (Vec2{12, 10}));  // the first touch stays primary
  input::TouchEvent(1, TouchPhase::Ended, {12, 10});
  input::BeginFrame();
  // The first of these two frames reports touch 1 as Ended, the second removes it. Touch 2 then
  // moves from index 1 to 0, so a touch must be followed by its id, not its index.
  input::BeginFrame();
  ASSERT_EQ(input::Touches().size(), 1u);
  EXPECT_EQ(input::Touches()[0].id, 2);
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputStateTest, TouchEndWithoutPositionKeepsTheLastOne) {
  input::TouchEvent(5, TouchPhase::Began, {30, 40});
  input::BeginFrame();
  input::TouchEvent(5, TouchPhase::Moved, {35, 45});
  // The end carries no position, so it takes {35, 45} from the move queued just before it, not
  // {30, 40} from the last applied frame.
  input::TouchEnd(5);
  input::TouchEnd(6);  // unknown touch: ignored
  input::BeginFrame();
  ASSERT_EQ(input::Touches().size(), 1u);
  EXPECT_EQ(input::Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(input::Touches()[0].position, (Vec2{35, 45}));
  EXPECT_EQ(input::PointerPosition(), (Vec2{35, 45}));
}

TEST_F(InputStateTest, ReleaseAllLetsGoOfEverything) {
  input::KeyEvent(kKeyLeftArrow, true);
  input::ControllerButton(kPadA, true);
  input::MouseButton(true, {1, 1});
  input::TouchEvent(3, TouchPhase::Began, {5, 5});
  input::BeginFrame();
  input::ReleaseAll();
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyUp(kKeyLeftArrow));
  // No Space event was fed: kPadA presses the same key code, so letting go of the button shows up
  // as Space going up.
  EXPECT_TRUE(input::GetKeyUp(kKeySpace));
  EXPECT_TRUE(input::MouseUp());
  input::BeginFrame();
  EXPECT_FALSE(input::AnyKey());
  EXPECT_TRUE(input::Touches().empty());
}

TEST_F(InputStateTest, InstalledInputAppliesEventsAtFrameStart) {
  Engine engine;
  // From here on each engine frame applies the waiting events, so this test never calls
  // BeginFrame.
  InstallInput(engine);
  input::KeyEvent(kKeyEscape, true);
  EXPECT_FALSE(input::GetKey(kKeyEscape));
  engine.StepFrames(1);
  EXPECT_TRUE(input::GetKeyDown(kKeyEscape));
  engine.StepFrames(1);
  EXPECT_FALSE(input::GetKeyDown(kKeyEscape));
  EXPECT_TRUE(input::GetKey(kKeyEscape));
}

TEST_F(InputStateTest, KeyNamesRoundTrip) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {{"Left", 276}, {"Right", 275}, {"Up", 273},    {"Down", 274}, {"Space", 32},
               {"K", 107},    {"L", 108},     {"Escape", 27}, {"C", 99}};
  for (const Case& c : cases) {
    EXPECT_EQ(input::KeyCodeByName(c.name), c.code) << c.name;
    EXPECT_EQ(input::KeyName(c.code), c.name);
  }
  // Lookup by name ignores case here; a name that is unknown or empty gives kKeyNone.
  EXPECT_EQ(input::KeyCodeByName("k"), kKeyK);
  EXPECT_EQ(input::KeyCodeByName("Jump"), kKeyNone);
  EXPECT_EQ(input::KeyCodeByName(""), kKeyNone);
  // SDL sets bit 30 on keycodes built from a scancode, and 80 is the left arrow's scancode. Keys
  // that have a character use it as their code, as the space does below.
  EXPECT_EQ(input::KeyCodeFromSdlKeycode((1 << 30) | 80), kKeyLeftArrow);
  EXPECT_EQ(input::KeyCodeFromSdlKeycode(' '), kKeySpace);
  EXPECT_EQ(input::KeyCodeFromSdlKeycode((1 << 30) | 58), kKeyNone);  // F1: unused
}

// Without the fixture there is no Reset between the two engines. The first one goes away with the
// key still down and no release fed, so the clean state must come from the change of engine.
TEST(InputPerEngine, AFreshEngineHoldsNoKeyOfTheLastOne) {
  EngineSettings s;
  s.loadPrefs = false;
  {
    Engine first(s);
    input::KeyEvent(kKeyRightArrow, true);
    input::BeginFrame();
    EXPECT_TRUE(input::GetKey(kKeyRightArrow));
  }
  Engine second(s);
  // Beginning a frame first would also bring out an event still waiting from the first engine.
  input::BeginFrame();
  EXPECT_FALSE(input::GetKey(kKeyRightArrow));
  EXPECT_FALSE(input::AnyKey());
}

}  // namespace
}  // namespace engine
