/*
 * Runs a real engine and checks which component hooks fire, when, and in what order, by comparing
 * the strings that recording components append to one shared journal. A typical test builds
 * objects, advances time with Frame or StepFrames and then compares the whole journal, so an extra
 * or misplaced hook fails as surely as a missing one. The journal is process-wide, so the fixture
 * empties it around each test, and tests clear it midway to drop entries made by their setup.
 * Removal tests also hold weak references, to tell the moment an object stops being reachable from
 * the moment its memory goes.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using V = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  // The engine member is built before SetUp and destroyed after TearDown, so anything its
  // destructor journals lands after the last clear. This first clear is what gives the next test
  // an empty journal.
  void SetUp() override { Journal().clear(); }
  void TearDown() override { Journal().clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, AddedComponentRunsCreationAtOnceAndStartsNextFrame) {
  SceneObject* o = engine.CreateObject("a");
  auto* r = o->AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (V{"r.create", "r.enable"}));
  engine.Frame(1 / 60.0);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(Journal(),
            (V{"r.create", "r.enable", "r.start", "r.update", "r.late", "r.update", "r.late"}));
  EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, InactiveObjectRunsNoHookUntilActivatedAndStartOnlyOnce) {
  SceneObject* o = engine.CreateObject("a");
  // This must come before AddComponent, which on an active object would run create and enable
  // inside the call.
  o->SetActive(false);
  o->AddComponent<Recorder>();
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(Journal().empty());
  o->SetActive(true);
  engine.Frame(1 / 60.0);
  // Switching off and on between two frames adds one disable and one enable, but no second create
  // or start.
  o->SetActive(false);
  o->SetActive(true);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(Journal(), (V{"r.create", "r.enable", "r.start", "r.update", "r.late", "r.disable",
                          "r.enable", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DeactivatingParentCascadesToActiveChildrenOnly) {
  SceneObject* p = engine.CreateObject("p");
  SceneObject* a = engine.CreateObject("a", p);
  SceneObject* b = engine.CreateObject("b", p);
  // AddComponent has already journaled create and enable under the default label "r" when the new
  // label is set, so the journal is cleared before the part under test.
  a->AddComponent<Recorder>()->label = "a";
  b->SetActive(false);
  b->AddComponent<Recorder>()->label = "b";
  Journal().clear();
  p->SetActive(false);
  // b was inactive by its own flag, so the parent's change does not alter its effective state and
  // it gets no hook.
  EXPECT_EQ(Journal(), (V{"a.disable"}));
  EXPECT_FALSE(a->ActiveInHierarchy());
  EXPECT_TRUE(a->ActiveSelf());
  p->SetActive(true);
  EXPECT_EQ(Journal(), (V{"a.disable", "a.enable"}));
  EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(LifecycleTest, RemovedObjectIsAbsentAtOnceAndFreedAtEndOfFrame) {
  SceneObject* o = engine.CreateObject("victim");
  engine.CreateObject("child", o)->AddComponent<Recorder>()->label = "c";
  auto* r = o->AddComponent<Recorder>();
  ObjectRef ref(o);
  Ref<Recorder> cref(r);
  engine.Frame(1 / 60.0);
  Journal().clear();
  engine.Remove(o);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cref);
  EXPECT_EQ(engine.FindObject("victim"), nullptr);
  // The search also passes over the child's recorder, because removing an object takes its whole
  // subtree out of reach.
  EXPECT_EQ(engine.FindFirst<Recorder>(), nullptr);
  // Hooks ran at once; the memory is still there until the frame ends.
  EXPECT_EQ(Journal(), (V{"r.disable", "c.disable", "r.remove", "c.remove"}));
  // The raw pointer may be read only until the next Frame call, which frees the object.
  EXPECT_TRUE(o->IsRemoved());
  EXPECT_EQ(o->Name(), "victim");
  size_t before = engine.AllObjects().size();
  engine.Frame(1 / 60.0);
  // Removed objects still count in AllObjects until the frame ends; then the victim and its child
  // go together.
  EXPECT_EQ(engine.AllObjects().size(), before - 2);
}

// Removes its target from inside the engine's own update pass. The target is a weak reference, so
// after the removal Get returns null and later updates do nothing.
class Remover : public Component {
 public:
  ObjectRef target;
  void OnUpdate() override {
    if (SceneObject* t = target.Get()) Engine::Get().Remove(t);
  }
};

TEST_F(LifecycleTest, ObjectRemovedEarlierInFrameGetsNoUpdate) {
  SceneObject* killer = engine.CreateObject("killer");
  auto* k = killer->AddComponent<Remover>();
  SceneObject* victim = engine.CreateObject("victim");
  victim->AddComponent<Recorder>();
  // The target is still empty in this frame, so the victim receives the single update that both
  // counts below expect.
  engine.Frame(1 / 60.0);
  EXPECT_EQ(JournalOf("r.update").size(), 1u);
  k->target = victim;
  engine.Frame(1 / 60.0);  // the killer updates first and removes the victim
  EXPECT_EQ(JournalOf("r.update").size(), 1u);
  EXPECT_EQ(engine.AllObjects().size(), 1u);
}

// The static constant ranks the type: lower values run first. Recorder declares none and lands
// between -10 and 10.
class Early : public Recorder {
 public:
  static constexpr int kExecutionOrder = -10;
};
class Late : public Recorder {
 public:
  static constexpr int kExecutionOrder = 10;
};

TEST_F(LifecycleTest, PriorityOrdersEveryPhaseAndCreationInsideABatch) {
  // Creation hooks are held back until EndBatch. That lets them be sorted across objects, and
  // labels set after AddComponent already show in the create entries.
  engine.BeginBatch();
  SceneObject* o = engine.CreateObject("o");
  // Components are added in the reverse of the expected order, and the earliest sits on another
  // object, so insertion order alone could not pass.
  o->AddComponent<Late>()->label = "late";
  o->AddComponent<Recorder>()->label = "mid";
  engine.CreateObject("p")->AddComponent<Early>()->label = "early";
  EXPECT_TRUE(Journal().empty());
  engine.EndBatch();
  // Creation runs create and enable as a pair for one component before moving to the next, while a
  // frame finishes each phase for all components before the next phase begins.
  EXPECT_EQ(Journal(), (V{"early.create", "early.enable", "mid.create", "mid.enable", "late.create",
                          "late.enable"}));
  Journal().clear();
  engine.Frame(1 / 60.0);
  EXPECT_EQ(Journal(), (V{"early.start", "mid.start", "late.start", "early.update", "mid.update",
                          "late.update", "early.late", "mid.late", "late.late"}));
}

TEST_F(LifecycleTest, DisablingAComponentSkipsItsUpdatesButKeepsObjectActive) {
  SceneObject* o = engine.CreateObject("o");
  auto* r = o->AddComponent<Recorder>();
  engine.Frame(1 / 60.0);
  r->SetEnabled(false);
  // Three frames pass with the count still at 1. After enabling, one frame brings it to 2, so
  // missed updates are not made up.
  engine.StepFrames(3);
  EXPECT_EQ(r->updates, 1);
  r->SetEnabled(true);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(r->updates, 2);
}

TEST_F(LifecycleTest, RemovingOneComponentKeepsTheObject) {
  SceneObject* o = engine.CreateObject("o");
  auto* a = o->AddComponent<Recorder>();
  a->label = "a";
  o->AddComponent<Recorder>()->label = "b";
  Journal().clear();
  o->RemoveComponent(a);
  EXPECT_EQ(Journal(), (V{"a.disable", "a.remove"}));
  EXPECT_EQ(o->GetComponent<Recorder>()->label, "b");
  engine.Frame(1 / 60.0);
  EXPECT_EQ(o->Components().size(), 1u);
}

TEST_F(LifecycleTest, DelayedRemovalWaitsScaledTime) {
  SceneObject* o = engine.CreateObject("o");
  ObjectRef ref(o);
  engine.Remove(o, 0.5f);
  // 29 frames of 1/60 s are 0.483 s, short of the delay. Two more make 0.517 s, which avoids
  // depending on rounding at exactly 0.5.
  engine.StepFrames(29);
  EXPECT_TRUE(ref);
  engine.StepFrames(2);
  EXPECT_FALSE(ref);
}

class Listener {
 public:
  virtual ~Listener() = default;
  virtual void Ping() = 0;
};
// Listener is the second base, so a Listener pointer to this object holds a different address from
// its Component pointer. The test therefore converts before comparing.
class Pinged : public Component, public Listener {
 public:
  int pings = 0;
  void Ping() override { ++pings; }
};

TEST_F(LifecycleTest, InterfaceLookupsFollowCreationOrderAndSkipInactive) {
  SceneObject* a = engine.CreateObject("a");
  SceneObject* b = engine.CreateObject("b");
  SceneObject* c = engine.CreateObject("c");
  auto* pa = a->AddComponent<Pinged>();
  b->AddComponent<Pinged>();
  auto* pc = c->AddComponent<Pinged>();
  b->SetActive(false);
  auto all = engine.FindAll<Listener>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], static_cast<Listener*>(pa));
  EXPECT_EQ(all[1], static_cast<Listener*>(pc));
  // A weak reference can be made from an interface pointer alone and still empties when the owning
  // object is removed.
  Ref<Listener> r(all[1]);
  EXPECT_EQ(r.Get(), static_cast<Listener*>(pc));
  engine.Remove(c);
  EXPECT_FALSE(r);
}

}  // namespace
}  // namespace engine::testing
