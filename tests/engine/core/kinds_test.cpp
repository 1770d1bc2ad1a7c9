/*
 * Registers a few sample types and then reaches them purely by name: fields are read from JSON,
 * methods are called with a loosely typed argument, and messages climb the parent chain. The
 * fixture repeats the registration before each of its tests and names two layers that the masks
 * refer to. FakeContext collects read errors with their JSON path, so a bad value can be checked
 * without stopping the read. The last test stands apart and covers event lists that change while
 * they are being raised.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/fields.h"
#include "fake_content_context.h"

namespace engine {
namespace {

using testing::FakeContext;

// The gap between the values shows whether names map to the registered numbers or just to their
// position.
enum class Mood { Calm = 0, Angry = 5 };

struct Jump {
  float height = 3;
  int count = 1;
};

// Has a field for each type that the reader is tested with. Each method leaves a line in calls, so
// a test sees both that it ran and what its argument became.
class Hero : public Component {
 public:
  bool flag = false;
  int lives = 10;
  float speed = 2;
  std::string title;
  Mood mood = Mood::Calm;
  Vec2 offset;
  Vec3 spot;
  Color tint;
  LayerMask mask;
  Jump jump;
  std::vector<int> numbers;
  ObjectRef target;
  std::vector<std::string> calls;
  void Stop() { calls.push_back("Stop"); }
  void Move(int dir) { calls.push_back("Move " + std::to_string(dir)); }
  // Scaled and cut to an integer to keep the text exact: 0.5 is logged as 5.
  void Aim(float a) { calls.push_back("Aim " + std::to_string(static_cast<int>(a * 10))); }
  void Say(std::string s) { calls.push_back("Say " + s); }
  void Feel(Mood m) { calls.push_back("Feel " + std::to_string(static_cast<int>(m))); }
  void Look(SceneObject* o) { calls.push_back(std::string("Look ") + (o ? o->Name() : "null")); }
  void Toggle(bool b) { calls.push_back(std::string("Toggle ") + (b ? "on" : "off")); }
};

class Sidekick : public Hero {
 public:
  int extra = 0;
};

// Runs again for every test of the fixture, so registering the same names repeatedly has to be
// harmless.
void RegisterKinds() {
  RegisterEnum<Mood>("Mood", {{"Calm", 0}, {"Angry", 5}});
  RegisterRecord<Jump>("Jump").Field("height", &Jump::height).Field("count", &Jump::count);
  Register<Hero>("Hero")
      .Field("flag", &Hero::flag)
      .Field("lives", &Hero::lives)
      .Field("speed", &Hero::speed)
      .Field("title", &Hero::title)
      .Field("mood", &Hero::mood)
      .Field("offset", &Hero::offset)
      .Field("spot", &Hero::spot)
      .Field("tint", &Hero::tint)
      .Field("mask", &Hero::mask)
      .Field("jump", &Hero::jump)
      .Field("numbers", &Hero::numbers)
      .Field("target", &Hero::target)
      .Method("Stop", &Hero::Stop)
      .Method("Move", &Hero::Move)
      .Method("Aim", &Hero::Aim)
      .Method("Say", &Hero::Say)
      .Method("Feel", &Hero::Feel)
      .Method("Look", &Hero::Look)
      .Method("Toggle", &Hero::Toggle);
  // Base links the kind to Hero's entries. Without it neither "lives" nor "Stop" would be found on
  // a Sidekick.
  Register<Sidekick>("Sidekick").Base<Hero>().Field("extra", &Sidekick::extra);
}

class KindsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterKinds();
    Layers::SetName(8, "Ground");
    Layers::SetName(10, "Enemy");
  }
  // Layer names are global, so they are cleared to keep them from leaking into other tests.
  void TearDown() override { Layers::Reset(); }
  Engine engine;
};

TEST_F(KindsTest, EveryFieldTypeReadsFromJson) {
  // Has to exist before the read, because FakeContext looks up "target" at once.
  engine.CreateObject("Boss");
  auto* h = engine.CreateObject("h")->AddComponent<Hero>();
  FakeContext ctx;
  Json j = Json::parse(R"({"flag": true, "lives": 3, "speed": 4.5, "title": "Sir",
      "mood": "Angry", "offset": [1, 2], "spot": {"x": 1, "y": 2, "z": -1}, "tint": "#FF000080",
      "mask": ["Ground", "Enemy"], "jump": {"height": 5}, "numbers": [1, 2, 3], "target": "Boss"})");
  ReadKindFields(h->Kind(), *h, j, ctx);
  // The message is built only on failure, when the list has a first element.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors[0];
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->lives, 3);
  EXPECT_FLOAT_EQ(h->speed, 4.5f);
  EXPECT_EQ(h->title, "Sir");
  EXPECT_EQ(h->mood, Mood::Angry);
  EXPECT_EQ(h->offset, (Vec2{1, 2}));
  EXPECT_EQ(h->spot, (Vec3{1, 2, -1}));
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(h->tint.a, 0.5f, 0.01f);
  EXPECT_EQ(h->mask.value, (1u << 8) | (1u << 10));
  EXPECT_FLOAT_EQ(h->jump.height, 5);
  // The JSON gives just the height, so the count keeps its default.
  EXPECT_EQ(h->jump.count, 1);
  EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(h->target.Get(), engine.FindObject("Boss"));
}

TEST_F(KindsTest, BadValuesAreReportedWithTheirPlaceAndKeepDefaults) {
  auto* h = engine.CreateObject("h")->AddComponent<Sidekick>();
  FakeContext ctx;
  Json j = Json::parse(R"({"lives": "many", "mood": "Sleepy", "mask": ["Sky"], "sped": 1,
      "jump": {"hieght": 2}, "offset": [1], "extra": 2})");
  ReadKindFields(h->Kind(), *h, j, ctx);
  EXPECT_EQ(h->lives, 10);
  // Stands last in the JSON after several bad values, so this also shows that an error doesn't end
  // the read.
  EXPECT_EQ(h->extra, 2);  // base and derived fields both readable
  std::string all;
  for (auto& e : ctx.errors) all += e + "\n";
  EXPECT_NE(all.find("/lives: expected an integer, found a string"), std::string::npos) << all;
  EXPECT_NE(all.find("unknown value \"Sleepy\" of Mood (known: Calm, Angry)"), std::string::npos);
  EXPECT_NE(all.find("unknown layer \"Sky\""), std::string::npos);
  // The suggestion is a field of Hero although the object is a Sidekick, so inherited names are
  // searched too.
  EXPECT_NE(all.find("unknown field \"sped\" of Sidekick (did you mean \"speed\"?)"),
            std::string::npos);
  EXPECT_NE(all.find("/jump/hieght: unknown field"), std::string::npos);
  EXPECT_NE(all.find("/offset: expected [x, y]"), std::string::npos);
}

TEST_F(KindsTest, MethodsByNameWithEachArgumentType) {
  SceneObject* target = engine.CreateObject("T");
  auto* h = engine.CreateObject("h")->AddComponent<Sidekick>();
  // Several arguments differ in type from the parameter: 1.0f goes to an int and the plain 5 to
  // the enum Mood.
  struct Case {
    const char* name;
    MethodArg arg;
    const char* want;
  } cases[] = {
      {"Stop", {}, "Stop"},
      {"Move", -1, "Move -1"},
      {"Move", 1.0f, "Move 1"},
      {"Aim", 0.5f, "Aim 5"},
      {"Say", std::string("hi"), "Say hi"},
      {"Feel", 5, "Feel 5"},
      {"Look", ObjectRef(target), "Look T"},
      {"Toggle", true, "Toggle on"},
  };
  for (auto& c : cases) {
    h->calls.clear();
    EXPECT_TRUE(CallMethod(*h, c.name, c.arg)) << c.name;
    ASSERT_EQ(h->calls.size(), 1u);
    EXPECT_EQ(h->calls[0], c.want);
  }
  // An unknown name is answered with false and calls nothing.
  EXPECT_FALSE(CallMethod(*h, "Fly"));
  EXPECT_EQ(Kinds::Nearest("Heroo"), "Hero");
  ASSERT_NE(Kinds::Create("Sidekick"), nullptr);
  EXPECT_EQ(Kinds::Create("Nobody"), nullptr);
}

TEST_F(KindsTest, MessagesGoUpwardsToEveryReceiver) {
  SceneObject* root = engine.CreateObject("root");
  SceneObject* mid = engine.CreateObject("mid", root);
  SceneObject* leaf = engine.CreateObject("leaf", mid);
  auto* a = root->AddComponent<Hero>();
  auto* b = leaf->AddComponent<Hero>();
  // The count covers leaf and root. The object between them has no Hero, and the message passes
  // through it.
  EXPECT_EQ(leaf->SendMessageUpwards("Stop"), 2);
  EXPECT_EQ(a->calls.size(), 1u);
  EXPECT_EQ(b->calls.size(), 1u);
  EXPECT_EQ(mid->SendMessageUpwards("Nothing"), 0);
  // A method that needs an argument is not a receiver of a bare message.
  EXPECT_EQ(leaf->SendMessageUpwards("Move"), 0);
}

TEST(EventListTest, RaisesInSubscriptionOrderAndToleratesChangesDuringRaise) {
  EventList<int> ev;
  std::vector<std::string> seen;
  // Never read, so they need no value; their addresses serve as keys for the subscribers.
  int a, b, c;
  ev.Subscribe(&a, [&](int v) { seen.push_back("a" + std::to_string(v)); });
  ev.Subscribe(&b, [&](int v) {
    seen.push_back("b" + std::to_string(v));
    // The handler changes the list while it is being walked. The raise in progress must still
    // reach the old c and must not yet call the handler added on the next line, hence a1, b1, c1.
    ev.Unsubscribe(&b);  // removes itself in its handler
    ev.Subscribe(&c, [&](int) { seen.push_back("c"); });
  });
  ev.Subscribe(&c, [&](int v) { seen.push_back("c" + std::to_string(v)); });
  ev.Raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1", "c1"}));
  seen.clear();
  ev.Unsubscribe(&a);
  ev.Raise(2);
  // b is gone, and c answers twice: a second Subscribe with the same key adds a handler and
  // doesn't replace the first.
  EXPECT_EQ(seen, (std::vector<std::string>{"c2", "c"}));
}

}  // namespace
}  // namespace engine
