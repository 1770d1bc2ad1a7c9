/*
 * Copies object trees with Instantiate and checks what the copy shares with its source and when
 * its hooks run. References to objects inside the copied tree must point into the copy, while
 * those to outside objects and templates stay as they are. The hooks write to a journal shared by
 * all components, so each test starts by emptying it and then compares the order of entries.
 * OnCreate is expected during the copy call and OnStart in the next frame.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "recorder.h"

namespace engine::testing {
namespace {

using V = std::vector<std::string>;

// One reference of each sort that a copy has to tell apart. The class is not registered as a kind
// in these tests, yet its members are copied and its references remapped all the same.
class Gun : public Component {
 public:
  ObjectRef firePoint;           // inside the tree: remapped
  ObjectRef shotTemplate;        // a template: kept
  ObjectRef outside;             // a scene object outside the tree: kept
  Ref<Recorder> sibling;         // a component of the tree: remapped
  std::vector<ObjectRef> marks;  // lists are remapped element by element
  int ammo = 3;
  bool initBeforeStart = false;
  bool inited = false;
  void OnCreate() override { Journal().push_back("gun.create"); }
  void OnStart() override {
    // Samples the flag at the moment OnStart runs, which shows whether the creator's write came
    // first.
    initBeforeStart = inited;
    Journal().push_back("gun.start");
  }
};

class CopyTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

TEST_F(CopyTest, InnerReferencesAreRemappedAndOuterAndTemplateReferencesKept) {
  SceneObject* shot = engine.CreateTemplate("Shot");
  SceneObject* world = engine.CreateObject("World");
  SceneObject* tpl = engine.CreateTemplate("Hero");
  SceneObject* tfp = engine.CreateObject("FirePoint", tpl);
  EXPECT_TRUE(tfp->IsTemplate());
  auto* rec = tpl->AddComponent<Recorder>();
  auto* gun = tpl->AddComponent<Gun>();
  gun->firePoint = tfp;
  gun->shotTemplate = shot;
  gun->outside = world;
  gun->sibling = rec;
  // One entry inside the tree and one outside, so the list can be neither remapped nor kept as a
  // whole.
  gun->marks = {tfp, world};
  gun->ammo = 7;
  EXPECT_TRUE(Journal().empty());  // templates run no hooks

  SceneObject* copy = engine.Instantiate(*tpl, {1, 2, 0}, Quat::Identity());
  auto* g = copy->GetComponent<Gun>();
  ASSERT_NE(g, nullptr);
  SceneObject* cfp = copy->Find("FirePoint");
  ASSERT_NE(cfp, nullptr);
  // Without this check the remapping checks below could pass on a child shared with the template.
  EXPECT_NE(cfp, tfp);
  EXPECT_EQ(g->firePoint.Get(), cfp);
  EXPECT_EQ(g->sibling.Get(), copy->GetComponent<Recorder>());
  EXPECT_EQ(g->shotTemplate.Get(), shot);
  EXPECT_EQ(g->outside.Get(), world);
  ASSERT_EQ(g->marks.size(), 2u);
  EXPECT_EQ(g->marks[0].Get(), cfp);
  EXPECT_EQ(g->marks[1].Get(), world);
  EXPECT_EQ(g->ammo, 7);
  EXPECT_EQ(copy->Position(), (Vec3{1, 2, 0}));
  EXPECT_EQ(cfp->Parent(), copy);
  // The template's own references are untouched.
  EXPECT_EQ(gun->firePoint.Get(), tfp);
}

TEST_F(CopyTest, CreationRunsInsideTheCopyCallAndStartAfterTheCreatorsInit) {
  SceneObject* tpl = engine.CreateTemplate("T");
  tpl->AddComponent<Gun>();
  SceneObject* copy = engine.Instantiate(*tpl, {}, Quat::Identity());
  EXPECT_EQ(Journal(), (V{"gun.create"}));
  copy->GetComponent<Gun>()->inited = true;  // the creator's Init, right after the copy call
  // The first frame after the copy runs OnStart, which leaves the creator the time in between to
  // set up the object.
  engine.Frame(1 / 60.0);
  EXPECT_TRUE(copy->GetComponent<Gun>()->initBeforeStart);
  EXPECT_EQ(Journal(), (V{"gun.create", "gun.start"}));
}

TEST_F(CopyTest, InactiveCopyIsSilentUntilActivated) {
  SceneObject* tpl = engine.CreateTemplate("T");
  // Switched off on the template itself, and the copy takes the flag over, so even OnCreate is
  // held back over two whole frames.
  tpl->SetActive(false);
  tpl->AddComponent<Gun>();
  SceneObject* copy = engine.Instantiate(*tpl, {}, Quat::Identity());
  engine.StepFrames(2);
  EXPECT_TRUE(Journal().empty());
  copy->SetActive(true);
  engine.Frame(1 / 60.0);
  EXPECT_EQ(Journal(), (V{"gun.create", "gun.start"}));
}

TEST_F(CopyTest, LiveObjectIsCopiedInItsCurrentStateWithRuntimeComponents) {
  SceneObject* live = engine.CreateObject("Player");
  auto* gun = live->AddComponent<Gun>();
  // Lets the original run its OnStart, so that a copied "already started" state would show up at
  // the end of the test.
  engine.Frame(1 / 60.0);
  gun->ammo = 42;
  live->AddComponent<Recorder>()->label = "footsteps";  // added at run time
  live->SetLocalScale({-1, 1, 1});
  // Given a component, Instantiate copies the whole object that owns it and returns the matching
  // component of the copy. The Recorder and the mirrored scale must therefore come along too.
  Gun* copyGun = engine.Instantiate(*gun, {5, 0, 0}, Quat::Identity());
  ASSERT_NE(copyGun, nullptr);
  EXPECT_NE(copyGun, gun);
  EXPECT_EQ(copyGun->ammo, 42);
  ASSERT_NE(copyGun->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(copyGun->GetComponent<Recorder>()->label, "footsteps");
  EXPECT_EQ(copyGun->Owner()->LocalScale().x, -1);
  // A copy is a new life: its first frame runs even though the original's already did.
  Journal().clear();
  engine.Frame(1 / 60.0);
  // The copy's gun.create is missing because it was written during Instantiate, before the journal
  // was cleared.
  EXPECT_EQ(JournalOf("gun."), (V{"gun.start"}));
}

TEST_F(CopyTest, CopyingATreeOfFiftyObjectsKeepsOrderAndActiveFlags) {
  SceneObject* tpl = engine.CreateTemplate("Root");
  SceneObject* prev = tpl;
  for (int i = 0; i < 49; ++i) {
    // Odd numbers and n0 hang from the root, and each even number from 2 on hangs from the one
    // before it. This gives 25 children of the root and 24 grandchildren.
    SceneObject* c = engine.CreateObject("n" + std::to_string(i), i % 2 ? tpl : prev);
    if (i == 10) c->SetActive(false);
    prev = c;
  }
  SceneObject* copy = engine.Instantiate(*tpl, {}, Quat::Identity());
  ASSERT_EQ(copy->ChildCount(), tpl->ChildCount());
  for (int i = 0; i < tpl->ChildCount(); ++i)
    EXPECT_EQ(copy->Child(i)->Name(), tpl->Child(i)->Name());
  int inactive = 0;
  // Templates are skipped because the source tree has its own inactive n10; only the copy's one
  // may be counted.
  for (SceneObject* o : engine.AllObjects())
    if (!o->IsTemplate() && !o->ActiveSelf()) ++inactive;
  EXPECT_EQ(inactive, 1);
}

}  // namespace
}  // namespace engine::testing
