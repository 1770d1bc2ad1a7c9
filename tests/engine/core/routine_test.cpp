/*
 * Checks component coroutines and delayed calls by name, by stepping the engine a known number of
 * frames and looking at what has run. StartRoutine runs the coroutine up to its first wait inside
 * the call, and the later segments resume from engine frames. Steps are 1/60 s, so 30 frames make
 * 0.5 s. Routines end by finishing, through their handle, through StopAllRoutines, or when their
 * object is deactivated or removed, and RoutineCount shows whether one is left.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {
namespace {

class Blinker : public Component {
 public:
  std::vector<std::string> steps;
  int ticks = 0;
  int invoked = 0;
  int lastArg = 0;
  // Records a step after each of three kinds of wait, so the list shows how far the coroutine has
  // come.
  Routine Seconds() {
    steps.push_back("begin");
    co_await WaitForSeconds(0.5f);
    steps.push_back("after 0.5");
    co_await NextFrame();
    steps.push_back("next frame");
    co_await EndOfFrame();
    steps.push_back("end of frame");
  }
  // Never ends by itself. The first tick comes at the start and one more in each frame, so ticks
  // is 1 plus the frames run.
  Routine Forever() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  // The condition keeps a raw pointer and reads it at each poll, so the other component must live
  // as long as the wait.
  Routine UntilTicks(Blinker* other) {
    co_await WaitUntil([other] { return other->ticks >= 3; });
    steps.push_back("until");
  }
  void Tick() { ++invoked; }
  void TickWith(int v) {
    ++invoked;
    lastArg = v;
  }
};

// Invoke takes a method name as text, so the names must be tied to the members before delayed
// calls can find them.
void RegisterBlinker() {
  Register<Blinker>("Blinker")
      .Method("Tick", &Blinker::Tick)
      .Method("TickWith", &Blinker::TickWith);
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBlinker();
    obj = engine.CreateObject("o");
    b = obj->AddComponent<Blinker>();
  }
  Engine engine;
  SceneObject* obj;
  Blinker* b;
};

TEST_F(RoutineTest, FirstSegmentRunsAtOnceThenEachWaitInTurn) {
  b->StartRoutine(b->Seconds());
  EXPECT_EQ(b->steps, (std::vector<std::string>{"begin"}));
  engine.StepFrames(29);  // 0.483 s
  EXPECT_EQ(b->steps.size(), 1u);
  engine.Frame(1 / 60.0);  // 0.5 s
  EXPECT_EQ(b->steps.back(), "after 0.5");
  engine.Frame(1 / 60.0);  // next frame, then the end of that same frame
  EXPECT_EQ(b->steps,
            (std::vector<std::string>{"begin", "after 0.5", "next frame", "end of frame"}));
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroButFramesGoOn) {
  b->StartRoutine(b->Seconds());
  b->StartRoutine(b->Forever());
  time::SetScale(0);
  engine.StepFrames(120);
  EXPECT_EQ(b->steps.size(), 1u);
  // One tick at the start plus 120 frames; waiting for the next frame does not depend on scaled
  // time.
  EXPECT_EQ(b->ticks, 121);
  time::SetScale(1);
  // 31 frames are 0.517 s, enough for the half second whose countdown did not move at scale zero.
  engine.StepFrames(31);
  EXPECT_GE(b->steps.size(), 2u);
}

TEST_F(RoutineTest, DeactivationAndRemovalStopRoutinesButDisablingDoesNot) {
  RoutineHandle h = b->StartRoutine(b->Forever());
  b->SetEnabled(false);
  engine.StepFrames(2);
  // One tick at the start plus two frames, although the component is disabled.
  EXPECT_EQ(b->ticks, 3);
  EXPECT_TRUE(h.Running());
  obj->SetActive(false);
  EXPECT_FALSE(h.Running());
  engine.StepFrames(2);
  EXPECT_EQ(b->ticks, 3);
  // Reactivating does not revive the stopped routine, so a new one is started to give the removal
  // something to stop.
  obj->SetActive(true);
  b->StartRoutine(b->Forever());
  engine.Remove(obj);
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
  LogCapture log;
  obj->SetActive(false);
  RoutineHandle h = b->StartRoutine(b->Forever());
  EXPECT_TRUE(h.IsNull());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, StopOneByHandleAndStopAll) {
  RoutineHandle a = b->StartRoutine(b->Forever());
  RoutineHandle c = b->StartRoutine(b->Seconds());
  b->StopRoutine(a);
  EXPECT_FALSE(a.Running());
  EXPECT_TRUE(c.Running());
  b->StopRoutine(a);  // twice is harmless
  b->StopAllRoutines();
  EXPECT_FALSE(c.Running());
  EXPECT_EQ(engine.RoutineCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilPollsOncePerFrame) {
  auto* other = engine.CreateObject("x")->AddComponent<Blinker>();
  b->StartRoutine(b->UntilTicks(other));
  other->StartRoutine(other->Forever());
  // The other component has 1 tick from its start and 2 after this frame, below the 3 awaited. Two
  // more frames reach 3 and leave room for whichever routine runs first.
  engine.StepFrames(1);
  EXPECT_TRUE(b->steps.empty());
  engine.StepFrames(2);
  EXPECT_EQ(b->steps, (std::vector<std::string>{"until"}));
}

TEST_F(RoutineTest, DelayedCallsFireWhileDisabledOrInactiveAndDieWithTheComponent) {
  b->Invoke("Tick", 0.1f);
  b->InvokeRepeating("Tick", 0.2f, 0.1f);
  b->Invoke("TickWith", 0.05f, 7);
  b->SetEnabled(false);
  obj->SetActive(false);
  // Only the call due at 0.05 s has come up. By 0.317 s, the single Tick and two repeats bring the
  // total from 1 to 4.
  engine.StepFrames(4);  // 0.067 s
  EXPECT_EQ(b->invoked, 1);
  EXPECT_EQ(b->lastArg, 7);
  engine.StepFrames(15);  // 0.317 s: once, plus repeats at 0.2 and 0.3
  EXPECT_EQ(b->invoked, 4);
  b->CancelInvoke();
  engine.StepFrames(30);
  EXPECT_EQ(b->invoked, 4);
  // With no initial delay the first call is made by the end of the next frame; the following one
  // is 0.1 s away, so exactly one is added.
  b->InvokeRepeating("Tick", 0, 0.1f);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(b->invoked, 5);
  engine.Remove(obj);
  engine.StepFrames(30);  // no crash, nothing fires into the removed component
}

TEST_F(RoutineTest, UnknownDelayedCallNameIsHarmless) {
  b->Invoke("NoSuchMethod", 0);
  engine.StepFrames(2);
  EXPECT_EQ(b->invoked, 0);
}

}  // namespace
}  // namespace engine
