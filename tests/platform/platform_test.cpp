// The backends' input paths: SDL events pushed through SDL's queue reach the engine's input
// state, and input scripts parse, replay and record.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "platform/headless/input_script.h"
#include "platform/sdl/sdl_input.h"

namespace platform {
namespace {

namespace in = engine::input;

// Runs each test against SDL's event queue without a display. A test builds an event and passes it
// to PushAndPump, then checks the engine's input state and, where recording matters, `fed`, the
// list the tap fills with what a recorder would receive.
class SdlEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before SDL_Init, which picks the video driver; the dummy one needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    engine::Screen::SetSize(1280, 720);
    in::Reset();
  }
  void TearDown() override {
    in::Reset();
    SDL_Quit();
  }
  // Pushes through SDL's own queue and polls back, as the window does.
  void PushAndPump(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    SDL_Event got;
    while (SDL_PollEvent(&got)) FeedSdlEvent(got, nullptr, nullptr, tap);
    // Fed events show up in the queries once a frame begins, so each call amounts to one frame of
    // input.
    in::BeginFrame();
  }
  std::vector<FedInput> fed;
  InputTap tap = [this](const FedInput& f) { fed.push_back(f); };
};

TEST_F(SdlEvents, KeysReachTheInputStateAndTheRecorderTap) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LEFT;
  PushAndPump(e);
  EXPECT_TRUE(in::GetKey(engine::kKeyLeftArrow));
  EXPECT_TRUE(in::GetKeyDown(engine::kKeyLeftArrow));
  e.key.repeat = 1;  // auto-repeat is not a new press
  PushAndPump(e);
  EXPECT_FALSE(in::GetKeyDown(engine::kKeyLeftArrow));
  e.type = SDL_KEYUP;
  e.key.repeat = 0;
  PushAndPump(e);
  EXPECT_FALSE(in::GetKey(engine::kKeyLeftArrow));
  EXPECT_TRUE(in::GetKeyUp(engine::kKeyLeftArrow));
  // Three events were pushed but two reached the tap: the repeat is left out of recordings as
  // well.
  ASSERT_EQ(fed.size(), 2u);
  EXPECT_EQ(fed[0].code, engine::kKeyLeftArrow);
  EXPECT_TRUE(fed[0].down);
  EXPECT_FALSE(fed[1].down);
}

TEST_F(SdlEvents, FingersBecomeTouchesInScreenPixels) {
  SDL_Event e{};
  e.type = SDL_FINGERDOWN;
  e.tfinger.fingerId = 7;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.75f;
  PushAndPump(e);
  ASSERT_EQ(in::Touches().size(), 1u);
  EXPECT_EQ(in::Touches()[0].id, 7);
  EXPECT_EQ(in::Touches()[0].phase, engine::TouchPhase::Began);
  // 0.25 × 1280 = 320 and 0.75 × 720 = 540, with y not flipped.
  EXPECT_FLOAT_EQ(in::Touches()[0].position.x, 320);
  EXPECT_FLOAT_EQ(in::Touches()[0].position.y, 540);
  e.type = SDL_FINGERMOTION;
  e.tfinger.x = 0.5f;
  PushAndPump(e);
  EXPECT_EQ(in::Touches()[0].phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in::Touches()[0].position.x, 640);
  e.type = SDL_FINGERUP;
  PushAndPump(e);
  // PushAndPump has begun the frame in which the finger lifts; the touch is gone from the list by
  // the next one.
  in::BeginFrame();
  EXPECT_TRUE(in::Touches().empty());
  ASSERT_EQ(fed.size(), 3u);
  // The tap gets the finger's position from 0 to 1 rather than in pixels, which does not depend on
  // the screen size.
  EXPECT_FLOAT_EQ(fed[0].normalized.x, 0.25f);
}

TEST_F(SdlEvents, MouseFromTouchIsNotCountedTwice) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  // SDL also makes mouse events out of touches and marks them with this id. The touch itself
  // arrives as a finger event, so these must not hold the pointer a second time.
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  PushAndPump(e);
  EXPECT_FALSE(in::PointerHeld());
  e.button.which = 0;
  e.button.x = 100;
  e.button.y = 50;
  PushAndPump(e);
  EXPECT_TRUE(in::PointerHeld());
}

// --- input scripts ---

TEST(InputScript, ParsesEveryActionInFrameOrder) {
  std::vector<ScriptEvent> ev;
  std::string err;
  ASSERT_TRUE(
      ParseInputScript("# a comment line\n"
                       "10 press Right   # run\n"
                       "\n"
                       "3 touch-down 1 0.25 0.5\n"
                       "3 touch-move 1 0.3 0.5\n"
                       "12 release Right\n"
                       "4 touch-up 1\n"
                       "20 click 0.5 1\n"
                       "21 press Space\n",
                       ev, &err))
      << err;
  // Nine lines give seven events, as the comment and the blank line yield none. Sorted by frame
  // they run 3, 3, 4, 10, 12, 20, 21.
  ASSERT_EQ(ev.size(), 7u);
  EXPECT_EQ(ev[0].action, ScriptEvent::Action::TouchDown);
  EXPECT_EQ(ev[1].action, ScriptEvent::Action::TouchMove);  // file order within a frame
  EXPECT_EQ(ev[2].frame, 4);
  EXPECT_EQ(ev[3].key, engine::kKeyRightArrow);
  EXPECT_EQ(ev[3].line, 2);
  EXPECT_EQ(ev[6].key, engine::kKeySpace);
  for (const ScriptEvent& e : ev) {
    // Every event survives a round trip through the text format.
    std::vector<ScriptEvent> back;
    ASSERT_TRUE(ParseInputScript(FormatScriptEvent(e), back, &err)) << err;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].action, e.action);
    EXPECT_EQ(back[0].frame, e.frame);
    EXPECT_EQ(back[0].key, e.key);
    EXPECT_FLOAT_EQ(back[0].x, e.x);
  }
}

TEST(InputScript, BadLinesNameTheLineAndTheProblem) {
  struct Case {
    const char* text;
    const char* part;
  } cases[] = {
      {"x press Left", "line 1: \"x\" is not a frame number"},
      {"-1 press Left", "not a frame number"},
      {"5", "an action must follow"},
      {"\n\n5 jump", "line 3: unknown action \"jump\""},
      {"5 press", "press takes a key name"},
      {"5 press Left Right", "press takes a key name"},
      {"5 press Banana", "unknown key \"Banana\""},
      {"5 touch-down 1 0.5", "touch-down takes ID X Y"},
      {"5 touch-down 1 1.5 0.5", "from 0 to 1"},
      {"5 touch-down a 0.5 0.5", "touch id \"a\""},
      {"5 click 0.5 nan", "from 0 to 1"},
      {"99999999999 press Left", "not a frame number"},
  };
  // Beyond plain typos, the cases cover nan, which a range check that only rejects values below 0
  // or above 1 would let through, and a frame number too large for 32 bits. A failed parse leaves
  // no events behind.
  for (const Case& c : cases) {
    std::vector<ScriptEvent> ev;
    std::string err;
    EXPECT_FALSE(ParseInputScript(c.text, ev, &err)) << c.text;
    EXPECT_NE(err.find(c.part), std::string::npos) << c.text << " → " << err;
    EXPECT_TRUE(ev.empty());
  }
}

TEST(InputScript, ABomIsSkippedAndBadTextIsQuotedShortAndEscaped) {
  std::vector<ScriptEvent> ev;
  std::string err;
  // The literal is split because a hex escape takes in every hex digit after it, so the 3 would
  // become part of \xBF.
  ASSERT_TRUE(ParseInputScript("\xEF\xBB\xBF" "3 press Left\n", ev, &err)) << err;
  ASSERT_EQ(ev.size(), 1u);
  EXPECT_EQ(ev[0].frame, 3);

  struct Case {
    std::string text;
    std::string part;
  } cases[] = {
      {"5 \x1b[2Jjump\x01", "line 1: unknown action \"\\x1b[2Jjump\\x01\""},
      {"7 press " + std::string(1 << 20, 'A'),
       "line 1: unknown key \"" + std::string(32, 'A') + "\" (1048576 characters)"},
      {std::string("\x89PNG\r\n\x1a\n\0\0", 10), "line 1: \"\\x89PNG\" is not a frame"},
  };
  // The megabyte key is quoted by its first 32 characters and its length, and control bytes appear
  // as \x escapes, so a binary file or a huge line still gives a short, printable message. The
  // last text needs an explicit length because it contains null bytes.
  for (const Case& c : cases) {
    EXPECT_FALSE(ParseInputScript(c.text, ev, &err));
    EXPECT_NE(err.find(c.part), std::string::npos) << err.substr(0, 200);
    EXPECT_LT(err.size(), 200u);
  }
}

TEST(InputScript, PlayerFeedsEachFrameAndRecorderWritesTheSameFormat) {
  engine::Screen::SetSize(1280, 720);
  in::Reset();
  std::vector<ScriptEvent> ev;
  std::string err;
  ASSERT_TRUE(ParseInputScript("1 press K\n2 release K\n2 touch-down 3 0.5 0.5\n", ev, &err));
  ScriptPlayer player(ev);
  // Each frame is fed before it begins. Frame 0 has no events, so K is still up.
  player.Feed(0);
  in::BeginFrame();
  EXPECT_FALSE(in::GetKey(engine::kKeyK));
  player.Feed(1);
  in::BeginFrame();
  EXPECT_TRUE(in::GetKeyDown(engine::kKeyK));
  player.Feed(2);
  in::BeginFrame();
  EXPECT_TRUE(in::GetKeyUp(engine::kKeyK));
  ASSERT_EQ(in::Touches().size(), 1u);
  EXPECT_FLOAT_EQ(in::Touches()[0].position.x, 640);
  EXPECT_TRUE(player.Done());
  in::Reset();

  const std::string path = ::testing::TempDir() + "/recording.txt";
  {
    // The inner scope destroys the recorder before the file is read back, so that everything it
    // wrote is in the file.
    InputRecorder rec;
    ASSERT_TRUE(rec.Open(path, &err)) << err;
    for (const ScriptEvent& e : ev) rec.Record(e);
  }
  std::vector<ScriptEvent> back;
  ASSERT_TRUE(LoadInputScript(path, back, &err)) << err;
  ASSERT_EQ(back.size(), ev.size());
  EXPECT_EQ(back[2].action, ScriptEvent::Action::TouchDown);
  EXPECT_FALSE(LoadInputScript(path + ".missing", back, &err));
  EXPECT_NE(err.find("cannot open"), std::string::npos);
}

}  // namespace
}  // namespace platform
