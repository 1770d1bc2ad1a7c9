/*
 * Checks how controller sticks and buttons act as keyboard keys. Each test feeds in events, calls
 * BeginFrame to start a frame and then asks which keys are held, newly pressed or released. Input
 * state and mapping are global, so the fixture restores both around each test. The mapping comes
 * from the defaults, from SetControllerMapping, or from a JSON section read by
 * ConfigureController, which collects mistakes as texts and keeps going.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"

namespace engine {
namespace {

class ControllerMappingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input::Reset();
    input::SetControllerMapping(ControllerMapping::Default());
  }
  // Restoring afterwards matters too, since tests here change the mapping and later suites in the
  // same process would inherit it.
  void TearDown() override {
    input::Reset();
    input::SetControllerMapping(ControllerMapping::Default());
  }
  // Returns the one arrow held, 0 for none and -1 for several, so a single comparison shows that
  // the expected arrow is held and the others are not.
  static int HeldArrow() {
    int held = 0;
    for (int code : {kKeyLeftArrow, kKeyRightArrow, kKeyUpArrow, kKeyDownArrow})
      if (input::GetKey(code)) {
        if (held) return -1;  // more than one
        held = code;
      }
    return held;
  }
};

TEST_F(ControllerMappingTest, LeftStickDrivesTheArrowsOutsideTheDeadZone) {
  // The edge lies between 0.34, which presses nothing, and 0.5, which does. Negative y means up,
  // and the right stick and the trigger have no arrows by default.
  struct Case {
    int axis;
    float value;
    int expected;
  } cases[] = {
      {kPadLeftX, 0.0f, kKeyNone},       {kPadLeftX, -0.3f, kKeyNone},
      {kPadLeftX, 0.34f, kKeyNone},      {kPadLeftX, -0.5f, kKeyLeftArrow},
      {kPadLeftX, 1.0f, kKeyRightArrow}, {kPadLeftY, -0.9f, kKeyUpArrow},
      {kPadLeftY, 0.6f, kKeyDownArrow},  {kPadRightX, 1.0f, kKeyNone},
      {kPadTriggerLeft, 1.0f, kKeyNone},
  };
  for (const Case& c : cases) {
    // Without this, an arrow held by one case would still be held in the next.
    input::Reset();
    input::ControllerAxis(c.axis, c.value);
    input::BeginFrame();
    EXPECT_EQ(HeldArrow(), c.expected) << "axis " << c.axis << " value " << c.value;
  }
}

TEST_F(ControllerMappingTest, StickPressesOnceAndReleasesInsideTheDeadZone) {
  input::ControllerAxis(kPadLeftX, 0.8f);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyDown(kKeyRightArrow));
  input::ControllerAxis(kPadLeftX, 0.9f);
  // From rest even 0.34 does not press, yet 0.31 keeps a held key down: letting go takes a smaller
  // value than pressing. This stops a stick near the edge from firing repeatedly.
  input::ControllerAxis(kPadLeftX, 0.31f);  // wobbling near the edge keeps it held
  input::BeginFrame();
  EXPECT_FALSE(input::GetKeyDown(kKeyRightArrow));
  EXPECT_TRUE(input::GetKey(kKeyRightArrow));
  input::ControllerAxis(kPadLeftX, 0.1f);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyUp(kKeyRightArrow));
  // Flicking straight across releases one side and presses the other in the same frame.
  input::ControllerAxis(kPadLeftX, 0.9f);
  input::BeginFrame();
  input::ControllerAxis(kPadLeftX, -0.9f);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyUp(kKeyRightArrow));
  EXPECT_TRUE(input::GetKeyDown(kKeyLeftArrow));
}

TEST_F(ControllerMappingTest, DefaultButtonsMapOntoTheKeyboardControls) {
  struct Case {
    int button;
    int key;
  } cases[] = {{kPadA, kKeySpace},
               {kPadX, kKeyK},
               {kPadB, kKeyL},
               {kPadY, kKeyC},
               {kPadStart, kKeyEscape},
               {kPadDpadLeft, kKeyLeftArrow},
               {kPadDpadRight, kKeyRightArrow},
               {kPadDpadUp, kKeyUpArrow},
               {kPadDpadDown, kKeyDownArrow}};
  // Pressed and released are each reported for one frame, so both events need their own BeginFrame
  // before the check.
  for (const Case& c : cases) {
    input::Reset();
    input::ControllerButton(c.button, true);
    input::BeginFrame();
    EXPECT_TRUE(input::GetKeyDown(c.key)) << "button " << c.button;
    input::ControllerButton(c.button, false);
    input::BeginFrame();
    EXPECT_TRUE(input::GetKeyUp(c.key)) << "button " << c.button;
  }
}

TEST_F(ControllerMappingTest, KeyStaysHeldWhileAnySourceHoldsIt) {
  input::KeyEvent(kKeyLeftArrow, true);
  input::ControllerButton(kPadDpadLeft, true);
  input::ControllerAxis(kPadLeftX, -1);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyDown(kKeyLeftArrow));
  // Two of the three sources let go, but the stick is still at -1, so the key stays held and no
  // release is reported. It goes up only with the last source.
  input::KeyEvent(kKeyLeftArrow, false);
  input::ControllerButton(kPadDpadLeft, false);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKey(kKeyLeftArrow));
  EXPECT_FALSE(input::GetKeyUp(kKeyLeftArrow));
  input::ControllerAxis(kPadLeftX, 0);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyUp(kKeyLeftArrow));
}

TEST_F(ControllerMappingTest, UnmappedButtonsCountAsAnyKeyOnly) {
  input::ControllerButton(kPadGuide, true);
  input::ControllerButton(99, true);  // beyond SDL's numbering: ignored
  input::ControllerButton(-1, true);
  input::BeginFrame();
  EXPECT_TRUE(input::AnyKey());
  input::ControllerButton(kPadGuide, false);
  // The numbers 99 and -1 were never released, so a false result here also shows that they left
  // nothing held.
  input::BeginFrame();
  EXPECT_FALSE(input::AnyKey());
}

TEST_F(ControllerMappingTest, RemappingWhileHeldReleasesTheOldKey) {
  input::ControllerButton(kPadA, true);
  input::BeginFrame();
  ControllerMapping m = ControllerMapping::Default();
  // This edits a copy; the new mapping takes effect only through SetControllerMapping.
  m.buttons[kPadA] = kKeyK;
  input::SetControllerMapping(m);
  // The button now stands for K, but its press was counted for Space. The release must reach
  // Space, which would otherwise stay held.
  input::ControllerButton(kPadA, false);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKeyUp(kKeySpace));
  EXPECT_FALSE(input::GetKey(kKeyK));
}

TEST_F(ControllerMappingTest, SettingsSectionRemapsAndReportsMistakes) {
  std::vector<std::string> errors;
  // Keys may be given by name or by number, and null leaves a button without a key. The five
  // mistakes are an unknown button, an unknown key name, an axis with one key instead of two, an
  // unknown axis and an unknown setting.
  input::ConfigureController(nlohmann::json::parse(R"({
      "deadZone": 0.6,
      "buttons": {"a": "K", "b": 32, "start": null, "rocket": "Space", "x": "Jump"},
      "axes": {"rightx": ["Left", "Right"], "lefty": ["Up"], "wheel": [1, 2]},
      "vibrate": true})"),
                             errors);
  const ControllerMapping& m = input::GetControllerMapping();
  EXPECT_FLOAT_EQ(m.deadZone, 0.6f);
  EXPECT_EQ(m.buttons[kPadA], kKeyK);
  EXPECT_EQ(m.buttons[kPadB], kKeySpace);
  EXPECT_EQ(m.buttons[kPadStart], kKeyNone);
  EXPECT_EQ(m.buttons[kPadX], kKeyK);  // bad value: default kept
  // The pair lists the key for the negative direction first and the positive one second.
  EXPECT_EQ(m.axisPositive[kPadRightX], kKeyRightArrow);
  ASSERT_EQ(errors.size(), 5u);
  // The texts are joined so that the check does not depend on the order in which mistakes are
  // reported.
  std::string all;
  for (auto& e : errors) all += e + "\n";
  for (const char* part :
       {"\"rocket\"", "input/buttons/x", "input/axes/lefty", "\"wheel\"", "\"vibrate\""})
    EXPECT_NE(all.find(part), std::string::npos) << part << " in\n" << all;

  // At the default dead zone 0.5 would press Right, but at 0.6 it does not. The right stick at 0.7
  // is therefore the only thing holding the key.
  input::ControllerAxis(kPadLeftX, 0.5f);  // inside the wider dead zone now
  input::ControllerAxis(kPadRightX, 0.7f);
  input::BeginFrame();
  EXPECT_TRUE(input::GetKey(kKeyRightArrow));
  input::ControllerAxis(kPadRightX, 0);
  input::BeginFrame();
  // The left stick is still at 0.5, so the key going up confirms that it never counted.
  EXPECT_FALSE(input::GetKey(kKeyRightArrow));

  errors.clear();
  // A section that is not an object gives one error for the whole of it.
  input::ConfigureController(nlohmann::json::array(), errors);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace engine
