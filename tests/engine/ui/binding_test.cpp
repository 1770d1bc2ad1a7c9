/*
 * Reads interface bindings from JSON and invokes them on a demo counter that records its last
 * call. A binding names a target object by path, a component kind, a method and sometimes an
 * argument; mistakes in these are collected as errors in the shared context while reading. The
 * table tests clear both the errors and the recorded call before each row, so that no row sees the
 * result of another. The remaining tests follow bindings through a button's events, a copied panel
 * and a removed target, and check the counter's own display.
 */
#include "../core/fake_content_context.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/ui_demo.h"
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class UiBindingTest : public UiFixture {
 protected:
  // The base set-up comes first because the objects below are placed under its canvas. Both must
  // exist before a test reads a binding, since a path that finds no object is an error at load.
  void SetUp() override {
    UiFixture::SetUp();
    SceneObject* demo = engine.CreateObject("Demo", canvasObj);
    counter = demo->AddComponent<UiDemoCounter>();
    engine.CreateObject("Thing", canvasObj);
  }
  // Returns the binding even when reading failed. Errors add up in the context across calls, so a
  // caller that checks them has to clear them first.
  UiBinding Read(const char* json) {
    UiBinding b;
    FieldCodec<UiBinding>::Read(b, Json::parse(json), ctx);
    return b;
  }
  UiDemoCounter* counter = nullptr;
  FakeContext ctx;
};

// The rows also fix the lenient cases: 2.0 passes as an integer, 1 passes as a number, "argument"
// works like "arg", and an object may be given as a path, as {"object": path} or as null. Count is
// recorded as "Add 1" because it goes through Add.
TEST_F(UiBindingTest, EveryArgumentTypeReachesTheMethod) {
  struct Case {
    const char* json;
    const char* call;
  } cases[] = {
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Count"})", "Add 1"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Add", "arg": 3})", "Add 3"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Add", "arg": 2.0})",
       "Add 2"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "SetProgress",
           "arg": 0.5})",
       "SetProgress 0.5"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "SetProgress", "arg": 1})",
       "SetProgress 1"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "SetMessage",
           "argument": "Taps"})",
       "SetMessage Taps"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Toggle", "arg": true})",
       "Toggle True"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Target",
           "arg": "Canvas/Thing"})",
       "Target Thing"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Target",
           "arg": {"object": "Canvas/Thing"}})",
       "Target Thing"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Target", "arg": null})",
       "Target null"},
      // A method of a base kind found through the target's own kind.
      {R"({"target": "Canvas/Demo", "kind": "Component", "method": "Nope"})", ""},
  };
  for (const Case& c : cases) {
    ctx.errors.clear();
    counter->lastCall.clear();
    UiBinding b = Read(c.json);
    // An empty expected call marks a row that must fail to load; nothing is invoked for it.
    if (!*c.call) {
      EXPECT_FALSE(ctx.errors.empty()) << c.json;
      continue;
    }
    EXPECT_TRUE(ctx.errors.empty()) << c.json << "\n" << ctx.All();
    EXPECT_TRUE(b.valid);
    b.Invoke();
    EXPECT_EQ(counter->lastCall, c.call) << c.json;
  }
}

// Each row holds one mistake and a piece of the error it must give. A missing argument is an error
// too, not a silent zero, and 2.5 is refused as an integer although 2.0 is accepted.
TEST_F(UiBindingTest, ContentMistakesAreReportedAtLoadAndNeverCall) {
  struct Case {
    const char* json;
    const char* message;  // part of the error
  } cases[] = {
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCountr", "method": "Count"})",
       "/kind: unknown component kind \"UiDemoCountr\" (did you mean \"UiDemoCounter\"?)"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Explode"})",
       "/method: UiDemoCounter has no method \"Explode\" callable by name (Count, Add,"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Add", "arg": "x"})",
       "/arg: method UiDemoCounter.Add takes an integer, found a string"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Add", "arg": 2.5})",
       "takes an integer"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Add"})",
       "takes an integer, found no argument"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Toggle", "arg": 1})",
       "takes a boolean"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Count", "arg": 5})",
       "takes no argument"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "SetMessage",
           "arg": 3})",
       "takes a string"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Target", "arg": 3})",
       "takes an object path"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "SetProgress",
           "arg": "half"})",
       "takes a number"},
      {R"({"kind": "UiDemoCounter", "method": "Count"})", "/target: a binding needs a \"target\""},
      {R"({"target": "Canvas/Demo", "method": "Count"})", "/kind: a binding needs a \"kind\""},
      {R"({"target": "Canvas/Nobody", "kind": "UiDemoCounter", "method": "Count"})",
       "no object \"Canvas/Nobody\""},
      {R"({"target": "Canvas/Thing", "kind": "UiDemoCounter", "method": "Count"})",
       "binding UiDemoCounter.Count: object \"Canvas/Thing\" has no UiDemoCounter component"},
      {R"({"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Count", "delay": 1})",
       "unknown binding key \"delay\""},
      {R"("Canvas/Demo.Count")", "expected a binding"},
  };
  for (const Case& c : cases) {
    ctx.errors.clear();
    counter->lastCall.clear();
    UiBinding b = Read(c.json);
    EXPECT_NE(ctx.All().find(c.message), std::string::npos) << c.json << "\nerrors:\n" << ctx.All();
    // An unknown extra key is reported, but this test does not require it to make the binding
    // invalid. Every other row must leave the binding invalid.
    if (std::string(c.message).find("unknown binding key") == std::string::npos) {
      EXPECT_FALSE(b.valid) << c.json;
    }
    // Invoked even when invalid, because a broken binding must be harmless to call: the recorded
    // call has to stay empty.
    b.Invoke();
    if (!b.valid) {
      EXPECT_EQ(counter->lastCall, "") << c.json;
    }
  }
}

TEST_F(UiBindingTest, ButtonListsReadAsFieldsAndSurviveACopy) {
  SceneObject* panel = engine.CreateObject("Panel", canvasObj);
  SceneObject* btnObj = engine.CreateObject("Plus", panel);
  Place(btnObj, 0, 0, 100, 100);
  btnObj->AddComponent<Image>();
  auto* button = btnObj->AddComponent<Button>();
  SceneObject* localObj = engine.CreateObject("Local", panel);
  auto* local = localObj->AddComponent<UiDemoCounter>();
  // The second onClick entry names a method that does not exist. It must cost exactly one error,
  // whose path carries the list index, while the entry before it and the onPress list still load.
  ReadKindFields(button->Kind(), *button, Json::parse(R"({
      "onClick": [{"target": "Canvas/Panel/Local", "kind": "UiDemoCounter", "method": "Add",
                   "arg": 5},
                  {"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Bogus"}],
      "onPress": [{"target": "Canvas/Demo", "kind": "UiDemoCounter", "method": "Count"}]})"),
                 ctx);
  // This has to be an ASSERT: with no errors, the next line would index an empty list.
  ASSERT_EQ(ctx.errors.size(), 1u) << ctx.All();
  EXPECT_NE(ctx.errors[0].find("/onClick/[1]/method"), std::string::npos) << ctx.All();

  // Press and release fall in separate frames. The press runs onPress, adding 1 to the outer
  // counter, and the release completes the click, adding 5 to the local one.
  input::MouseButton(true, At(50, 50));
  Frame();
  input::MouseButton(false, At(50, 50));
  Frame();
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(local->count, 5);

  // A copy of the panel binds to its own counter; references outside the copy stay.
  SceneObject* copy = engine.Instantiate(*panel, canvasObj);
  auto* copyButton = copy->Find("Plus")->GetComponent<Button>();
  auto* copyLocal = copy->Find("Local")->GetComponent<UiDemoCounter>();
  // Calling the events directly leaves pointer input out of it. Had the copy kept its reference to
  // the original panel, local would reach 10; onPress points outside the panel, so the outer
  // counter goes from 1 to 2.
  copyButton->Click();
  copyButton->Press();
  EXPECT_EQ(copyLocal->count, 10);  // copied at 5, then +5
  EXPECT_EQ(local->count, 5);
  EXPECT_EQ(counter->count, 2);
}

TEST_F(UiBindingTest, VanishedTargetIsAWarningNotACrash) {
  SceneObject* gone = engine.CreateObject("Gone");
  gone->AddComponent<UiDemoCounter>();
  // Built by hand, so the checks made at load are skipped and Invoke has to cope with a bad target
  // itself.
  UiBinding b{gone, "UiDemoCounter", "Count", {}};
  engine.Remove(gone);
  LogCapture log;
  b.Invoke();
  EXPECT_TRUE(log.Contains("the target object is gone"));
  // Here the target is alive but lacks the component, which must give a different warning from a
  // target that is gone. The same log capture is still active.
  UiBinding wrongKind{canvasObj, "UiDemoCounter", "Count", {}};
  wrongKind.Invoke();
  EXPECT_TRUE(log.Contains("has no such component"));
}

TEST_F(UiBindingTest, DemoCounterShowsTheCount) {
  SceneObject* labelObj = engine.CreateObject("Label", canvasObj);
  counter->label = labelObj->AddComponent<Text>();
  counter->radial = engine.CreateObject("Radial", canvasObj)->AddComponent<Image>();
  counter->bar = engine.CreateObject("Bar", canvasObj)->AddComponent<ProgressBar>();
  // With a goal of 4, three presses fill both indicators to 3 / 4 = 0.75.
  counter->goal = 4;
  Frame();
  // No frame runs between this call and the checks, so Add itself has to refresh the label, the
  // radial image and the bar.
  counter->Add(3);
  EXPECT_EQ(counter->label->text, "Presses: 3");
  EXPECT_FLOAT_EQ(counter->radial->fillAmount, 0.75f);
  EXPECT_FLOAT_EQ(counter->bar->value, 0.75f);
  // The key is seen during the next frame, where Space counts as one more press: 3 + 1 = 4.
  input::KeyEvent(kKeySpace, true);
  Frame();
  EXPECT_EQ(counter->count, 4);
}

}  // namespace
}  // namespace engine::testing
