// The shipped enemy templates: each loads clean, carries its kind, and its animator has every
// parameter the kind sets and a method for every clip event (a misspelt name would leave the
// enemy frozen in one picture or never landing its attack).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/animation_controller.h"
#include "engine/render/animator.h"
#include "engine/render/render_module.h"
#include "game/enemies/walkers/bird_ai.h"
#include "game/game_kinds.h"

namespace game::testing {
namespace {

using engine::ParamType;

// A parameter matches on both name and type. The name is a borrowed pointer, so the text it points
// to must outlive the Param.
struct Param {
  const char* name;
  ParamType type;
};

const std::vector<Param> kWalker = {{"speed", ParamType::Float}, {"die", ParamType::Trigger}};
const std::vector<Param> kSmart = {{"speed", ParamType::Float},
                                   {"isRunning", ParamType::Bool},
                                   {"hit", ParamType::Trigger},
                                   {"die", ParamType::Trigger}};

// One row per template. Parameters listed here must exist in the animator, but extra ones in the
// animator are not an error.
struct Case {
  const char* tpl;
  const char* kind;
  std::vector<Param> params;
  const char* attack = nullptr;     // the smart enemy's attack trigger
  std::vector<const char*> events;  // clip events its attack needs
};

class EnemyTemplates : public ::testing::Test {
 protected:
  // The modules are installed and the game kinds registered before the pack is opened, so
  // templates loaded later find their component kinds known. A failed ASSERT here makes gtest skip
  // the test body, while TearDown still runs and turns the console back on.
  void SetUp() override {
    engine::EngineSettings s;
    s.loadPrefs = false;
    eng = std::make_unique<engine::Engine>(s);
    engine::InstallPhysics(*eng);
    engine::InstallRender(*eng);
    RegisterGameKinds();
    engine::log::SetConsole(false);
    std::string err;
    ASSERT_TRUE(pack.Open(*eng, BP_CONTENT_DIR, &err)) << err;
  }
  void TearDown() override { engine::log::SetConsole(true); }

  // Joins the text of error-level problems, one per line. Comparing the result with "" makes a
  // failure print the problems themselves; lower levels do not fail a test.
  std::string Errors() const {
    std::string s;
    for (const auto& p : pack.Problems())
      if (p.level == engine::content::Problem::Level::Error) s += p.Text() + "\n";
    return s;
  }

  // Declared before the pack, because members are destroyed in reverse order: the pack goes first,
  // while the engine it was opened on still exists.
  std::unique_ptr<engine::Engine> eng;
  engine::ContentPack pack;
};

// The type counts as much as the name: "hit" is a Bool for the snail but a Trigger for the smart
// enemies, and the wrong one is reported as absent.
bool HasParam(const engine::AnimationController& c, const Param& p) {
  for (const engine::AnimParam& q : c.parameters)
    if (q.name == p.name && q.type == p.type) return true;
  return false;
}

// A method of that name on some component of the object (where clip events are sent).
bool HasMethod(const engine::SceneObject& o, const std::string& method) {
  for (const auto& c : o.Components())
    if (c->Kind().FindMethod(method)) return true;
  return false;
}

TEST_F(EnemyTemplates, EveryKindsAnimatorKnowsWhatTheKindSets) {
  const Case cases[] = {
      {"Enemies/Slime", "MonsterSimpleAI", kWalker, nullptr, {}},
      {"Enemies/Minion", "MonsterSimpleAI", kWalker, nullptr, {}},
      {"Enemies/Snail",
       "MonsterSnail",
       {{"hit", ParamType::Bool}, {"shake", ParamType::Trigger}},
       nullptr,
       {}},
      {"Enemies/Bird", "BirdAI", {}, nullptr, {}},
      {"Enemies/Fish", "FishAI", {}, nullptr, {}},
      {"Enemies/Brute",
       "SmartEnemyGrounded",
       kSmart,
       "melee",
       {"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}},
      {"Enemies/Gunner", "SmartEnemyGrounded", kSmart, "shoot", {"AnimShoot"}},
      {"Enemies/Thrower", "SmartEnemyGrounded", kSmart, "throw", {"AnimThrow"}},
      {"Enemies/Bomber", "SmartEnemyGrounded", kSmart, "bomberBlinking", {}},
      {"Enemies/Shaman", "SmartEnemyGrounded", kSmart, "callMinion", {"AnimCallMinion"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tpl);
    // The two kinds of check differ here: a failed ASSERT ends the whole test and leaves the later
    // templates unchecked, while a failed EXPECT goes on to the next line.
    engine::SceneObject* o = pack.LoadTemplate(c.tpl);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Errors(), "");
    bool hasKind = false;
    for (const auto& comp : o->Components()) hasKind |= comp->Kind().name == c.kind;
    EXPECT_TRUE(hasKind) << c.kind;
    auto* anim = o->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->controller, nullptr);
    const engine::AnimationController& ctl = *anim->controller;
    std::vector<Param> params = c.params;
    // The bird's trigger names are fields of the component, so they are read from the loaded
    // template instead of being listed in the table. The c_str pointers stay valid because the
    // bird outlives this pass of the loop.
    if (const auto* bird = o->GetComponent<BirdAI>()) {
      params.push_back({bird->hitEventName.c_str(), ParamType::Trigger});
      params.push_back({bird->deadEventName.c_str(), ParamType::Trigger});
    }
    if (c.attack) params.push_back({c.attack, ParamType::Trigger});
    for (const Param& p : params) EXPECT_TRUE(HasParam(ctl, p)) << p.name;
    // Every clip event reaches a method, and the attack's key frames are there.
    std::vector<std::string> sent;
    // Events are checked in both directions: each one in a clip must find a method on the object,
    // and each one the attack needs must occur in some clip. The first check alone would pass a
    // clip with no events at all.
    for (const engine::AnimState& s : ctl.states)
      for (const engine::AnimEvent& e : s.clip.events) {
        EXPECT_TRUE(HasMethod(*o, e.method)) << s.name << ": " << e.method;
        sent.push_back(e.method);
      }
    for (const char* e : c.events)
      EXPECT_NE(std::find(sent.begin(), sent.end(), e), sent.end()) << e;
    // Each state shows pictures from the sheet.
    for (const engine::AnimState& s : ctl.states) {
      EXPECT_FALSE(s.clip.frames.empty()) << s.name;
      for (const auto& f : s.clip.frames) EXPECT_NE(f, nullptr) << s.name;
    }
  }
}

TEST_F(EnemyTemplates, TheEnemiesSceneShowsEveryKindMoving) {
  ASSERT_TRUE(pack.LoadScene("Enemies"));
  // Start positions are read after two frames, so movement during those frames is not counted.
  eng->StepFrames(2);
  EXPECT_EQ(Errors(), "");
  struct Watch {
    const char* name;
    engine::Vec3 start;
    float moved = 0;  // the farthest it has been from its start
  };
  std::vector<Watch> watched;
  for (const char* n : {"Slime", "Snail", "Bird", "Fish", "Monster", "Minion", "Brute", "Gunner",
                        "Thrower", "Bomber", "Shaman"}) {
    engine::SceneObject* o = eng->FindObject(n);
    ASSERT_NE(o, nullptr) << n;
    watched.push_back({n, o->Position()});
  }
  for (int frame = 0; frame < 600; ++frame) {
    eng->StepFrames(1);
    for (Watch& w : watched)
      if (engine::SceneObject* o = eng->FindObject(w.name)) {
        const engine::Vec3 p = o->Position();
        // Distance is the sum of both axes: 0.3 sideways and 0.3 up gives 0.6, which passes the
        // 0.5 limit. Keeping the maximum lets a patrol that ends where it began still count as
        // movement.
        w.moved = std::max(w.moved, std::abs(p.x - w.start.x) + std::abs(p.y - w.start.y));
      }
  }
  for (const Watch& w : watched) {
    EXPECT_NE(eng->FindObject(w.name), nullptr) << w.name;  // still alive
    EXPECT_GT(w.moved, 0.5f) << w.name;
  }
}

}  // namespace
}  // namespace game::testing
