// Every registered kind of the engine and the game, built on its own object in a small play
// scene, copied, disabled and removed over 120 headless frames without an error in the log.
// A new kind is covered by this table as soon as its folder's list describes it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"
#include "game/camera/camera_follow.h"
#include "game/core/load_scene.h"
#include "game/enemies/damage/projectiles/simple_projectile.h"
#include "world.h"

namespace game::testing {
namespace {

void RegisterEverything() {
  engine::RegisterPhysicsKinds();
  engine::RegisterRenderKinds();
  engine::RegisterUiKinds();
  engine::audio::RegisterAudioKinds();
  RegisterGameKinds();
}

std::vector<std::string> BuildableKinds() {
  RegisterEverything();
  std::vector<std::string> names;
  for (const engine::KindInfo* k : engine::Kinds::All())
    if (k->registered && k->factory) names.push_back(k->name);
  return names;
}

// The few kinds whose default object is not a working setup: each reports the missing piece as
// an error by design, so the table gives it that piece.
using Setup = std::function<void(engine::Engine&, engine::Component&)>;
const std::map<std::string, Setup>& Setups() {
  static const std::map<std::string, Setup> setups = {
      {"CameraFollow",
       [](engine::Engine& e, engine::Component& c) {
         engine::SceneObject* limits = e.CreateObject("Limits");
         auto* box = limits->AddComponent<engine::BoxCollider>();
         box->size = {40, 20};
         box->isTrigger = true;
         static_cast<CameraFollow&>(c).Bounds = box;
       }},
      {"SimpleProjectile",  // a shot without a lifetime ends on its first frame
       [](engine::Engine&, engine::Component& c) {
         static_cast<SimpleProjectile&>(c).timeToLive = 10;
       }},
      // Its default target "MainMenu" is not a scene of this test: hand over later than the run.
      {"LoadScene",
       [](engine::Engine&, engine::Component& c) { static_cast<LoadScene&>(c).delay = 1000; }},
      {"PolygonCollider",
       [](engine::Engine&, engine::Component& c) {
         static_cast<engine::PolygonCollider&>(c).points = {{0, 0}, {1, 0}, {0, 1}};
       }},
  };
  return setups;
}

class EveryKindTest : public World, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    engine::InstallInput(engine);
    engine::InstallRender(engine);
    engine::InstallUi(engine);
    engine::audio::InstallAudio(engine);
    RegisterEverything();
  }
};

TEST_P(EveryKindTest, BuildsCopiesAndRuns120FramesWithoutAnError) {
  engine::LogCapture log;
  MakePlayScene();
  engine::SceneObject* o = engine.CreateObject("Subject");
  o->SetPosition({3, 1, 0});
  engine::Component* c = o->AddComponent(GetParam());
  ASSERT_NE(c, nullptr);
  if (auto it = Setups().find(GetParam()); it != Setups().end()) it->second(engine, *c);
  // A kind may end its own object (a fade that is over); the steps go on with what is left.
  engine::ObjectRef subject = o;
  engine.StepFrames(40);
  engine::ObjectRef copy;
  if (engine::SceneObject* s = subject.Get()) {
    copy = engine.Instantiate(*s);
    // A kind kept once per run (the character holder) removes a copy of itself at once.
    if (GetParam() != "CharacterHolder") {
      ASSERT_TRUE(copy);
    }
  }
  engine.StepFrames(40);
  if (engine::SceneObject* s = subject.Get()) s->SetActive(false);
  engine.StepFrames(20);
  if (engine::SceneObject* c2 = copy.Get()) engine.Remove(c2);
  if (engine::SceneObject* s = subject.Get()) engine.Remove(s);
  engine.StepFrames(20);
  std::string errors;
  for (const auto& line : log.Lines())
    if (line.level == engine::LogLevel::Error) errors += line.text + "\n";
  EXPECT_EQ(errors, "");
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryKindTest, ::testing::ValuesIn(BuildableKinds()),
                         [](const auto& info) { return info.param; });

TEST(KindRegistry, DescribingAKindTwiceListsEachFieldAndMethodOnce) {
  RegisterGameKinds();
  const engine::KindInfo* before = engine::Kinds::Find("Player");
  ASSERT_NE(before, nullptr);
  const size_t fields = before->fields.size(), methods = before->methods.size();
  RegisterGameKinds();
  const engine::KindInfo* after = engine::Kinds::Find("Player");
  EXPECT_EQ(after, before);
  EXPECT_EQ(after->fields.size(), fields);
  EXPECT_EQ(after->methods.size(), methods);
}

}  // namespace
}  // namespace game::testing
