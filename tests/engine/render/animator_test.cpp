// The animator on a controller built in code: states, transitions, latched triggers, exit
// times, speed, enabled, sprites and clip events.
#include <gtest/gtest.h>

#include "engine/core/kinds.h"
#include "engine/render/animator.h"
#include "engine/render/animator_ids.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"

namespace engine::testing {
namespace {

struct EventSink : Component {
  std::vector<std::string> calls;
  bool died = false;
  void Hit() {
    if (died) ADD_FAILURE() << "a clip event ran on a removed object";
    calls.push_back("Hit");
  }
  void Power(int n) { calls.push_back("Power " + std::to_string(n)); }
  void Die() {
    calls.push_back("Die");
    died = true;
    Engine::Get().Remove(Owner());
  }
};

std::shared_ptr<Sprite> Frame(const char* name) {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  return s;
}

AnimState State(const char* name, std::vector<const char*> frames, float dur, bool loop) {
  AnimState s;
  s.name = name;
  for (const char* f : frames) {
    s.clip.frames.push_back(Frame(f));
    s.clip.durations.push_back(dur);
  }
  s.clip.loop = loop;
  return s;
}

// Idle (2 frames of 0.1 s, loops) → Run when speed > 0.1 → back when speed < 0.1;
// Run → Jump on the trigger "jump" only; Any → Attack on "attack"; Attack (3 frames of 0.05 s,
// once, events on frames 1 and 2) → Idle at its end.
std::shared_ptr<AnimationController> MakeController() {
  auto c = std::make_shared<AnimationController>();
  c->parameters = {{"speed", ParamType::Float, 0},
                   {"grounded", ParamType::Bool, 1},
                   {"jump", ParamType::Trigger, 0},
                   {"attack", ParamType::Trigger, 0},
                   {"combo", ParamType::Int, 0}};
  c->states.push_back(State("Idle", {"idle_0", "idle_1"}, 0.1f, true));
  c->states.push_back(State("Run", {"run_0", "run_1", "run_2"}, 0.1f, true));
  c->states.push_back(State("Jump", {"jump_0"}, 0.1f, false));
  AnimState attack = State("Attack", {"atk_0", "atk_1", "atk_2"}, 0.05f, false);
  attack.clip.events = {{1, "Hit", {}}, {2, "Power", MethodArg{3}}};
  c->states.push_back(attack);
  c->transitions = {
      {"Idle", "Run", {{"speed", CondOp::Greater, 0.1f}}, false, 1, false},
      {"Run", "Idle", {{"speed", CondOp::Less, 0.1f}}, false, 1, false},
      {"Run", "Jump", {{"jump", CondOp::If, 0}}, false, 1, false},
      {"Any", "Attack", {{"attack", CondOp::If, 0}}, false, 1, false},
      {"Attack", "Idle", {}, true, 1, false},
      {"Jump", "Idle", {{"grounded", CondOp::If, 0}, {"combo", CondOp::Equals, 0}}, true, 1, false},
  };
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : engine(EngineSettings{"", false}) {
    InstallRender(engine);
    Register<EventSink>("EventSink")
        .Method("Hit", &EventSink::Hit)
        .Method("Power", &EventSink::Power)
        .Method("Die", &EventSink::Die);
    obj = engine.CreateObject("hero");
    sr = obj->AddComponent<SpriteRenderer>();
    sink = obj->AddComponent<EventSink>();
    anim = obj->AddComponent<Animator>();
    anim->controller = controller;
  }
  std::string SpriteName() const { return sr->sprite ? sr->sprite->name : ""; }
  // Frames of 1/60 s until `seconds` have passed.
  void Run(float seconds) { engine.StepFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  std::shared_ptr<AnimationController> controller = MakeController();
  Engine engine;
  SceneObject* obj;
  SpriteRenderer* sr;
  EventSink* sink;
  Animator* anim;
};

TEST_F(AnimatorTest, EntryStateLoopsItsFramesOnTheSpriteRenderer) {
  EXPECT_EQ(anim->CurrentState(), "Idle");
  engine.Frame(1 / 60.0);
  EXPECT_EQ(SpriteName(), "idle_0");
  Run(0.1f);
  EXPECT_EQ(SpriteName(), "idle_1");
  Run(0.1f);
  EXPECT_EQ(SpriteName(), "idle_0");  // looped
}

TEST_F(AnimatorTest, ParameterConditionsMoveBetweenStates) {
  anim->SetFloat("speed", 1);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(SpriteName(), "run_0");
  anim->SetFloat("speed", 0);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  // Unknown names and wrong types are ignored.
  anim->SetFloat("nope", 3);
  anim->SetBool("speed", true);
  anim->SetTrigger("speed");
  EXPECT_EQ(anim->GetFloat("speed"), 0);
  EXPECT_FALSE(anim->GetBool("nope"));
}

TEST_F(AnimatorTest, TriggerLatchesUntilATransitionConsumesIt) {
  anim->SetTrigger("jump");  // no transition out of Idle uses it
  Run(0.5f);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_TRUE(anim->IsTriggerSet("jump"));
  anim->SetFloat("speed", 1);
  engine.Frame(1 / 60.0);  // Idle → Run
  engine.Frame(1 / 60.0);  // Run → Jump, consuming the trigger
  EXPECT_EQ(anim->CurrentState(), "Jump");
  EXPECT_FALSE(anim->IsTriggerSet("jump"));
  // ResetTrigger clears one that was never used.
  anim->SetTrigger("attack");
  anim->ResetTrigger("attack");
  engine.Frame(1 / 60.0);
  EXPECT_NE(anim->CurrentState(), "Attack");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipEndAndConditions) {
  anim->SetFloat("speed", 1);
  engine.Frame(1 / 60.0);
  anim->SetTrigger("jump");
  engine.Frame(1 / 60.0);
  ASSERT_EQ(anim->CurrentState(), "Jump");
  anim->SetInteger("combo", 2);  // blocks Jump → Idle after the clip
  Run(0.3f);
  EXPECT_EQ(anim->CurrentState(), "Jump");
  anim->SetInteger("combo", 0);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ClipEventsCallMethodsByNameWithArguments) {
  anim->SetTrigger("attack");
  engine.Frame(1 / 60.0);
  ASSERT_EQ(anim->CurrentState(), "Attack");
  EXPECT_TRUE(sink->calls.empty());
  Run(0.05f);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Hit"}));
  Run(0.05f);
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Hit", "Power 3"}));
  Run(0.1f);  // the clip ended: back to Idle, no event repeats
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(sink->calls.size(), 2u);
}

TEST_F(AnimatorTest, LongFrameStillFiresEveryEventOnce) {
  anim->SetTrigger("attack");
  engine.Frame(1 / 60.0);
  engine.Frame(0.3);  // one long frame over the whole clip
  EXPECT_EQ(sink->calls, (std::vector<std::string>{"Hit", "Power 3"}));
}

TEST_F(AnimatorTest, DisabledFreezesThePoseAndSpeedScalesTime) {
  engine.Frame(1 / 60.0);
  anim->SetEnabled(false);
  anim->SetFloat("speed", 1);
  Run(1);
  EXPECT_EQ(anim->CurrentState(), "Idle");
  EXPECT_EQ(SpriteName(), "idle_0");
  anim->SetEnabled(true);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Run");
  anim->speed = 0;
  Run(1);
  EXPECT_EQ(SpriteName(), "run_0");
  anim->speed = 2;
  Run(0.05f);
  EXPECT_EQ(SpriteName(), "run_1");
}

TEST_F(AnimatorTest, EventRemovingItsObjectStopsTheAnimator) {
  controller->states[3].clip.events = {{1, "Die", {}}, {1, "Hit", {}}};
  anim->SetTrigger("attack");
  engine.Frame(1 / 60.0);
  Ref<EventSink> ref(sink);
  for (int i = 0; i < 6 && ref; ++i) engine.Frame(1 / 60.0);
  EXPECT_FALSE(ref);  // removed by its own clip event, without the second event running
  Run(0.2f);
}

TEST_F(AnimatorTest, CopiesRunTheirOwnStateMachine) {
  anim->SetFloat("speed", 1);
  engine.Frame(1 / 60.0);
  SceneObject* copy = engine.Instantiate(*obj);
  auto* a2 = copy->GetComponent<Animator>();
  ASSERT_NE(a2, nullptr);
  EXPECT_EQ(a2->CurrentState(), "Idle");  // a fresh machine on the same controller
  a2->SetTrigger("attack");
  engine.Frame(1 / 60.0);
  EXPECT_EQ(a2->CurrentState(), "Attack");
  EXPECT_EQ(anim->CurrentState(), "Run");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(AnimatorTest, ParameterIdsActLikeTheirNames) {
  const int speed = anim->ParameterId("speed"), combo = anim->ParameterId("combo");
  ASSERT_GE(speed, 0);
  ASSERT_GE(combo, 0);
  EXPECT_EQ(anim->ParameterId("nope"), -1);
  // Unknown, out-of-range and wrong-type ids are ignored.
  for (int bad : {-1, -7, 5, 1000}) {
    anim->SetFloat(bad, 3);
    anim->SetTrigger(bad);
    EXPECT_EQ(anim->GetFloat(bad), 0) << bad;
  }
  anim->SetBool(speed, true);
  EXPECT_EQ(anim->GetFloat("speed"), 0);
  anim->SetFloat(speed, 1);
  EXPECT_EQ(anim->GetFloat("speed"), 1);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Run");
  anim->SetInteger(combo, 4);
  EXPECT_EQ(anim->GetInteger("combo"), 4);
  EXPECT_EQ(anim->GetInteger(combo), 4);

  // A transition added after binding still reads its parameter.
  controller->transitions.push_back(
      {"Run", "Jump", {{"combo", CondOp::Equals, 7}}, false, 1, false});
  anim->SetInteger(combo, 7);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Jump");

  // Another controller with its parameters in another order: ids are looked up anew, and a
  // repeated name names its last entry.
  auto other = MakeController();
  other->parameters = {{"combo", ParamType::Int, 2},
                       {"speed", ParamType::Float, 0},
                       {"speed", ParamType::Float, 0.5f}};
  anim->controller = other;
  EXPECT_EQ(anim->ParameterId("combo"), 0);
  EXPECT_EQ(anim->ParameterId("speed"), 2);
  EXPECT_EQ(anim->GetInteger("combo"), 2);
  EXPECT_EQ(anim->GetFloat("speed"), 0.5f);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Run");  // Idle → Run: speed 0.5 > 0.1
}

TEST_F(AnimatorTest, CachedIdsFollowTheAnimatorAndItsController) {
  AnimatorIds<3> ids({"combo", "speed", "nope"});
  EXPECT_EQ(ids.Of(*anim), (std::array<int, 3>{4, 0, -1}));
  anim->SetInteger(ids.Of(*anim)[0], 3);
  anim->SetFloat(ids.Of(*anim)[2], 9);  // unknown: ignored
  EXPECT_EQ(anim->GetInteger("combo"), 3);
  EXPECT_EQ(anim->GetFloat("speed"), 0);

  // A new controller with another order is looked up again, before the next frame binds it.
  auto other = MakeController();
  other->parameters = {{"speed", ParamType::Float, 0}, {"combo", ParamType::Int, 5}};
  anim->controller = other;
  EXPECT_EQ(ids.Of(*anim), (std::array<int, 3>{1, 0, -1}));
  EXPECT_EQ(anim->GetInteger(ids.Of(*anim)[0]), 5);

  // Another animator, one without a controller, and the controller taken away.
  Animator* bare = engine.CreateObject("bare")->AddComponent<Animator>();
  EXPECT_EQ(ids.Of(*bare), (std::array<int, 3>{-1, -1, -1}));
  EXPECT_EQ(ids.Of(*anim), (std::array<int, 3>{1, 0, -1}));
  anim->controller = nullptr;
  EXPECT_EQ(ids.Of(*anim), (std::array<int, 3>{-1, -1, -1}));
  anim->controller = other;
  EXPECT_EQ(ids.Of(*anim)[1], 0);
}

TEST_F(AnimatorTest, FramesGoToTheObjectsFirstSpriteRendererAfterItIsReplaced) {
  Run(0.1f);
  EXPECT_EQ(SpriteName(), "idle_1");
  SpriteRenderer* old = sr;
  obj->RemoveComponent(old);
  sr = obj->AddComponent<SpriteRenderer>();
  SpriteRenderer* second = obj->AddComponent<SpriteRenderer>();
  Run(0.1f);
  EXPECT_EQ(SpriteName(), "idle_0");
  EXPECT_EQ(second->sprite, nullptr);
  // The removed renderer is freed at the end of its frame; frames keep going to the new one.
  Run(0.1f);
  EXPECT_EQ(SpriteName(), "idle_1");
  EXPECT_EQ(second->sprite, nullptr);
}

TEST_F(AnimatorTest, TransitionsMatchTheFirstStateOfAName) {
  // A second "Run" never becomes the current state, a transition from an unknown state never
  // fires, and one from "" acts as from any state.
  auto c = MakeController();
  c->states.push_back(State("Run", {"other_run"}, 0.1f, true));
  c->transitions.insert(c->transitions.begin(),
                        {{"Ghost", "Jump", {{"grounded", CondOp::If, 0}}, false, 1, false},
                         {"", "Attack", {{"combo", CondOp::Equals, 2}}, false, 1, false}});
  anim->controller = c;
  anim->SetFloat("speed", 1);
  Run(0.1f);
  EXPECT_EQ(anim->CurrentState(), "Run");
  EXPECT_EQ(SpriteName().rfind("run_", 0), 0u) << SpriteName();
  anim->SetTrigger("jump");
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Jump");
  anim->SetInteger("combo", 2);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(anim->CurrentState(), "Attack");
}

}  // namespace
}  // namespace engine::testing
