// Project settings, resource paths, templates (overrides, references, identity) and scenes.
#include "pack_fixture.h"

namespace engine::testing {
namespace {

using PackBasics = PackTest;

TEST_F(PackBasics, ProjectSettingsApplyLayersMatrixSortingAndScenes) {
  ASSERT_TRUE(Open()) << openError;
  // A layer's number is its position in the "layers" array of kProject, blanks included: "Default"
  // is 0, "Water" 4, "Enemy" 10. Inserting a name there shifts the later numbers and breaks these
  // checks.
  EXPECT_EQ(Layers::NameToLayer("Enemy"), 10);
  EXPECT_EQ(Layers::NameToLayer("Platform"), 14);
  // The pair ["IgnoreAll", "*"] turns layer 12 off against the others and against itself. Player
  // (8) and Ground (9) are in no pair, so they still collide.
  EXPECT_FALSE(physics::GetLayerCollision(12, 12));
  EXPECT_FALSE(physics::GetLayerCollision(12, 0));
  EXPECT_TRUE(physics::GetLayerCollision(8, 9));
  EXPECT_EQ(SortingLayers::Index("Front"), 3);
  ASSERT_EQ(engine->Scenes().SceneList().size(), 1u);
  EXPECT_EQ(engine->Scenes().SceneList()[0], "Main");
  EXPECT_EQ(ContentPack::Current(), pack.get());
  EXPECT_EQ(pack->PixelsPerUnit(), 16);
}

TEST_F(PackBasics, OpenFailsClearlyWithoutAUsableProjectFile) {
  // The text is cut off after 22 characters, so the parser meets the end of input at column 23.
  // Changing the string moves the expected column.
  Write("project.json", "{\"layers\": [\"Default\",");
  EXPECT_FALSE(Open());
  EXPECT_NE(openError.find("project.json: line 1, column 23"), std::string::npos) << openError;
  // The failed pack is dropped first, so that p is the only pack alive for the second half of the
  // test.
  pack.reset();
  std::string err;
  ContentPack p;
  EXPECT_FALSE(p.Open(*engine, (dir / "nowhere").string(), &err));
  EXPECT_NE(err.find("not found"), std::string::npos);
}

TEST_F(PackBasics, ResourcePathsNeverLeaveThePack) {
  struct Case {
    const char* path;
    bool ok;
    const char* says;
  } cases[] = {
      {"GUI/DialogueBox", true, ""},
      {"Level/LevelMap/Level Map 3", true, ""},
      {"../secret", false, "\"..\" would leave the content pack"},
      {"GUI/../../secret", false, "\"..\""},
      {"/etc/passwd", false, "absolute paths are refused"},
      {"C:/x", false, "absolute"},
      {"a\\b", false, "use \"/\""},
      {"", false, "empty"},
  };
  // An empty "says" is found at position 0 of any string, so for valid paths only the return value
  // decides the result.
  for (auto& c : cases) {
    std::string err;
    EXPECT_EQ(ContentPack::ValidResourcePath(c.path, &err), c.ok) << c.path;
    EXPECT_NE(err.find(c.says), std::string::npos) << c.path << ": " << err;
  }
  std::string out, err;
  // The relative path starts from the folder of the first argument, here "levels". One ".."
  // cancels that folder and gives "sprites/t.png"; a second one would climb above the pack root
  // and is refused.
  EXPECT_TRUE(ContentPack::JoinRelative("levels/a.tmj", "../sprites/t.png", out, &err));
  EXPECT_EQ(out, "sprites/t.png");
  EXPECT_FALSE(ContentPack::JoinRelative("levels/a.tmj", "../../t.png", out, &err));
  EXPECT_NE(err.find("leaves the content pack"), std::string::npos);
}

TEST_F(PackBasics, SymlinksOutOfThePackAreRefused) {
  // The target folder lies beside the pack folder and takes its unique name plus a suffix, so
  // parallel runs do not share it. TearDown removes only dir, which is why the test deletes this
  // folder itself.
  auto outside = dir.parent_path() / (dir.filename().string() + "_outside");
  std::filesystem::create_directories(outside);
  // The linked file holds a well-formed template, so a null result has to come from where the link
  // leads and not from its content.
  std::ofstream(outside / "Evil.json") << R"({"type":"template","object":{"name":"Evil"}})";
  std::filesystem::create_directories(dir / "templates");
  std::filesystem::create_symlink(outside / "Evil.json", dir / "templates" / "Evil.json");
  ASSERT_TRUE(Open());
  EXPECT_EQ(pack->LoadTemplate("Evil"), nullptr);
  std::string why;
  EXPECT_FALSE(pack->FileExists("templates/Evil.json", &why));
  EXPECT_NE(why.find("leads out of the content pack"), std::string::npos);
  std::filesystem::remove_all(outside);
}

TEST_F(PackBasics, TemplateIdentityIsStableAndPositive) {
  // The id depends on the path alone: no pack is open here. Clearing the top bit of the 32-bit
  // hash keeps the value from turning negative as an int.
  int a = ContentPack::TemplateId("Characters/Hero");
  EXPECT_GT(a, 0);
  EXPECT_EQ(a, ContentPack::TemplateId("Characters/Hero"));
  EXPECT_NE(a, ContentPack::TemplateId("Characters/Hero2"));
  // FNV-1a of "" is 0x811c9dc5, masked to 31 bits.
  EXPECT_EQ(ContentPack::TemplateId(""), 0x011c9dc5);
}

TEST_F(PackBasics, TemplateBuildsItsTreeWithFieldsAndInternalReferences) {
  // The references use both accepted forms: "Slime/Eye" starts with the root's own name, "Eye" is
  // relative to the root. "Slime" alone in "points" means the root itself.
  Write("templates/Enemies/Slime.json", R"({"type":"template","object":{
    "name":"Slime","tag":"Player","layer":"Enemy","position":[1,2],"rotation":90,"scale":2,
    "components":[{"kind":"Probe","fields":{"hp":3,"speed":1.5,"label":"slime",
                   "target":"Slime/Eye","buddy":"Eye","points":["Eye", "Slime"]}}],
    "children":[{"name":"Eye","position":[0.5,0.25],"active":false,
                 "components":[{"kind":"Probe","enabled":false}]}]}})");
  ASSERT_TRUE(Open());
  SceneObject* t = pack->LoadTemplate("Enemies/Slime");
  ASSERT_NE(t, nullptr) << Problems();
  EXPECT_TRUE(pack->Problems().empty()) << Problems();
  EXPECT_TRUE(t->IsTemplate());
  EXPECT_EQ(t->InstanceId(), ContentPack::TemplateId("Enemies/Slime"));
  EXPECT_EQ(pack->LoadTemplate("Enemies/Slime"), t);  // cached
  EXPECT_EQ(t->Tag(), "Player");
  EXPECT_EQ(t->Layer(), 10);
  EXPECT_NEAR(t->LocalEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(t->LocalScale().x, 2);
  auto* p = t->GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->hp, 3);
  EXPECT_EQ(p->label, "slime");
  SceneObject* eye = t->Find("Eye");
  ASSERT_NE(eye, nullptr);
  // Find also returns inactive children, so the test can reach "Eye" although its file says
  // "active": false.
  EXPECT_FALSE(eye->ActiveSelf());
  EXPECT_EQ(p->target.Get(), eye);
  // The same kind of path gives an object for an ObjectRef field but the component of the wanted
  // type for a Ref<Probe> field.
  EXPECT_EQ(p->buddy.Get(), eye->GetComponent<Probe>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[1].Get(), t);
  EXPECT_FALSE(eye->GetComponent<Probe>()->Enabled());
  EXPECT_EQ(p->created, 0);  // templates never run hooks

  // Instantiating must redirect references that point inside the tree. If they were copied as they
  // are, the copy's target would still be the template's "Eye". The copy is live, so its creation
  // hook runs once.
  SceneObject* copy = engine->Instantiate(*t, {5, 0, 0}, Quat());
  auto* cp = copy->GetComponent<Probe>();
  EXPECT_EQ(cp->target.Get(), copy->Find("Eye"));
  EXPECT_EQ(cp->created, 1);
}

TEST_F(PackBasics, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
  Write("templates/Enemies/Slime.json", R"({"type":"template","object":{
    "name":"Slime","components":[{"kind":"Probe","fields":{"hp":3,"target":"Eye"}}],
    "children":[{"name":"Eye","components":[{"kind":"Probe","fields":{"hp":7}}]}]}})");
  // Override keys come in three forms: "Probe.hp" names a component on the instance root,
  // "Eye/Probe.hp" goes through a child first, and plain "label" names only the field. The
  // "components" list of B adds a second Probe instead of changing the inherited one.
  Write("templates/Group.json", R"({"type":"template","object":{"name":"Group","children":[
    {"template":"Enemies/Slime","name":"A","position":[3,0],"overrides":{"Probe.hp":10,"Eye/Probe.hp":11}},
    {"template":"Enemies/Slime","name":"B","overrides":{"label":"second","target":"Group/A"},
     "components":[{"kind":"Probe","fields":{"hp":99}}]}],
    "components":[{"kind":"Probe","fields":{"target":"B/Eye","buddy":{"template":"Enemies/Slime"}}}]}})");
  ASSERT_TRUE(Open());
  SceneObject* g = pack->LoadTemplate("Group");
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(pack->Problems().empty()) << Problems();
  SceneObject* a = g->Find("A");
  SceneObject* b = g->Find("B");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->LocalPosition().x, 3);
  EXPECT_EQ(a->GetComponent<Probe>()->hp, 10);
  EXPECT_EQ(a->Find("Eye")->GetComponent<Probe>()->hp, 11);
  // "Eye" was written inside Slime, so in each instance it means that instance's own child.
  EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), a->Find("Eye"));
  // GetComponent returns the inherited Probe, with hp 3 from Slime; the added one with hp 99 comes
  // after it. The "label" and "target" overrides also land on the inherited one.
  EXPECT_EQ(b->GetComponent<Probe>()->hp, 3);
  EXPECT_EQ(b->GetComponent<Probe>()->label, "second");
  // A path in an override is resolved in the file that holds the override, so "Group/A" reaches
  // the sibling of B even though Slime knows nothing of it.
  EXPECT_EQ(b->GetComponent<Probe>()->target.Get(), a);
  EXPECT_EQ(b->GetComponents<Probe>().size(), 2u);
  EXPECT_EQ(g->GetComponent<Probe>()->target.Get(), b->Find("Eye"));
  SceneObject* slime = pack->LoadTemplate("Enemies/Slime");
  // A {"template": ...} value refers to the cached template itself, not to one of the instances
  // built from it in this group.
  EXPECT_EQ(g->GetComponent<Probe>()->buddy.Get(), slime->GetComponent<Probe>());
}

TEST_F(PackBasics, SceneBuildsInOneBatchSoCreationSeesResolvedReferences) {
  // "First" refers to an object that appears later in the file. Its hook can see the target only
  // if the whole scene is built and linked before hooks run.
  Write("scenes/Main.json", R"({"type":"scene","objects":[
    {"name":"First","components":[{"kind":"Probe","fields":{"target":"Second/Child"}}]},
    {"name":"Second","children":[{"name":"Child"}]},
    {"name":"Off","active":false,"components":[{"kind":"Probe"}]}]})");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(pack->LoadScene("Main")) << Problems();
  EXPECT_EQ(engine->Scenes().ActiveName(), "Main");
  SceneObject* first = engine->FindObject("First");
  ASSERT_NE(first, nullptr);
  auto* p = first->GetComponent<Probe>();
  EXPECT_EQ(p->created, 1);
  EXPECT_TRUE(p->targetAtCreate);
  SceneObject* off = nullptr;
  for (SceneObject* o : engine->AllObjects())
    if (o->Name() == "Off") off = o;
  ASSERT_NE(off, nullptr);
  // An object that starts inactive is built with its components, but its creation hook has not run
  // yet.
  EXPECT_EQ(off->GetComponent<Probe>()->created, 0);
  EXPECT_FALSE(pack->LoadScene("Nope"));
  EXPECT_TRUE(HasProblem("scene \"Nope\" is not in the scene list"));
}

TEST_F(PackBasics, TemplateThatContainsItselfIsRefused) {
  // The loader meets "Loop" again while it is still building it. Only the offending child is
  // dropped: the outer template is still returned, with no children and a reported problem.
  Write("templates/Loop.json",
        R"({"type":"template","object":{"name":"Loop","children":[{"template":"Loop"}]}})");
  ASSERT_TRUE(Open());
  SceneObject* t = pack->LoadTemplate("Loop");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ChildCount(), 0);
  EXPECT_TRUE(HasProblem("contains itself")) << Problems();
}

}  // namespace
}  // namespace engine::testing
