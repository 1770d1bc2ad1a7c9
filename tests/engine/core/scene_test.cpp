/*
 * Checks scene switching: the old scene is torn down with its hooks, objects marked to be kept are
 * spared, and the next scene is built through a registered function. That function notes each name
 * and creates one root whose recorder carries the scene's name, so the journal shows who was torn
 * down. LoadNow switches inside the call, Load at the end of the current frame, and LoadAsync at
 * the end of the second frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using V = std::vector<std::string>;

// Creates an object from its removal hook, as teardown code sometimes does.
class LeavesDebris : public Component {
 public:
  void OnRemove() override { Engine::Get().CreateObject("debris"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    // The position in this list is the scene's index: LoadAsync(1) means "MainMenu", "Playing" is
    // 2, and 7 is out of range.
    engine.Scenes().SetSceneList({"Logo", "MainMenu", "Playing"});
    engine.Scenes().SetBuilder([this](const std::string& name, const auto&) {
      built.push_back(name);
      SceneObject* o = Engine::Get().CreateObject(name + "Root");
      o->AddComponent<Recorder>()->label = name;
      if (name == "MainMenu") o->AddComponent<LeavesDebris>();
      return true;
    });
  }
  Engine engine;
  std::vector<std::string> built;
};

TEST_F(SceneTest, LoadTearsDownWithHooksKeepsKeptObjectsAndBuildsTheNext) {
  ASSERT_TRUE(engine.Scenes().LoadNow("MainMenu"));
  SceneObject* kept = engine.CreateObject("GameMode");
  kept->AddComponent<Recorder>()->label = "kept";
  engine.KeepAcrossLoads(kept);
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(engine.Scenes().Load("Playing"));
  // Clearing here limits the journal to the one frame that performs the switch.
  Journal().clear();
  EXPECT_EQ(engine.Scenes().ActiveName(), "MainMenu");  // switches at the end of the frame
  engine.Frame(1 / 60.0);  // this frame still updates the old scene, then switches
  EXPECT_EQ(engine.Scenes().ActiveName(), "Playing");
  EXPECT_EQ(engine.Scenes().ActiveIndex(), 2);
  EXPECT_EQ(JournalOf("MainMenu"),
            (V{"MainMenu.update", "MainMenu.late", "MainMenu.disable", "MainMenu.remove"}));
  // The kept object sees an ordinary frame, with neither disable nor remove.
  EXPECT_EQ(JournalOf("kept"), (V{"kept.update", "kept.late"}));
  EXPECT_NE(engine.FindObject("GameMode"), nullptr);
  EXPECT_EQ(engine.FindObject("MainMenuRoot"), nullptr);
  EXPECT_EQ(engine.FindObject("debris"), nullptr);  // created during teardown: gone too
  EXPECT_NE(engine.FindObject("PlayingRoot"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressThenCompletes) {
  engine.Scenes().LoadNow("Logo");
  auto op = engine.Scenes().LoadAsync(1);
  EXPECT_FALSE(op->isDone);
  engine.Frame(1 / 60.0);
  // Progress rests at 0.9 while the old scene is still active; the operation is done only once the
  // switch has happened.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Logo");
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(engine.Scenes().ActiveName(), "MainMenu");
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
  EXPECT_FALSE(engine.Scenes().Load("Nowhere"));
  EXPECT_FALSE(engine.Scenes().Load(7));
  // A refused background load still returns an operation that can be read, but it stays
  // unfinished.
  auto op = engine.Scenes().LoadAsync("Nowhere");
  engine.StepFrames(3);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(built.empty());
}

}  // namespace
}  // namespace engine::testing
