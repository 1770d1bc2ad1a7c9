/*
 * Checks how mouse and touch input turns into button presses, releases and clicks, and which
 * button a point hits when groups, siblings and canvases overlap. Most tests send raw input
 * events, step a frame through the fixture and compare the journal that the buttons' callbacks
 * write; a few ask ui::ButtonAt or read the draw list directly. TakeJournal also empties the
 * journal, so each comparison covers only what happened since the last one. Positions are canvas
 * units with y up, which At flips to screen pixels; this holds because the canvas has scale 1 on
 * the 1280 × 720 screen.
 */
#include "ui_fixture.h"

namespace engine::testing {
namespace {

class UiPointerTest : public UiFixture {};

TEST_F(UiPointerTest, MouseClickPressesReleasesThenClicks) {
  Button* ok = AddButton("Ok", canvasObj, 100, 100, 200, 80);
  input::MouseButton(true, At(150, 150));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Ok"}));
  EXPECT_TRUE(ok->IsPressed());
  input::MouseMove(At(160, 140));
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
  // The pointer has moved but is still inside the button, which spans 100 to 300 across and 100 to
  // 180 up, so the release counts as a click.
  input::MouseButton(false, At(160, 140));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"release Ok", "click Ok"}));
  EXPECT_FALSE(ok->IsPressed());
  // Pressing beside it does nothing.
  input::MouseButton(true, At(50, 50));
  Frame();
  input::MouseButton(false, At(50, 50));
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(UiPointerTest, QuickTapWithinOneFrameStillClicks) {
  AddButton("Jump", canvasObj, 0, 0, 100, 100);
  input::TouchEvent(4, TouchPhase::Began, At(50, 50));
  input::TouchEvent(4, TouchPhase::Ended, At(50, 50));
  // Both events are waiting when this frame runs. The press is reported now and the release and
  // click one frame later, so a button is seen as held for a frame even when the tap is shorter
  // than that.
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Jump"}));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"release Jump", "click Jump"}));
  input::MouseButton(true, At(50, 50));
  input::MouseButton(false, At(50, 50));
  // The mouse follows the same rule, but here the journal is read once after both frames.
  Frame();
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Jump", "release Jump", "click Jump"}));
}

TEST_F(UiPointerTest, TwoTouchesHoldTwoButtonsAtOnce) {
  Button* right = AddButton("Right", canvasObj, 100, 50, 100, 100);
  Button* jump = AddButton("Jump", canvasObj, 1000, 50, 100, 100);
  input::TouchEvent(1, TouchPhase::Began, At(150, 100));
  Frame();
  // The touch id tells the pointers apart, so the second finger presses its own button without
  // disturbing the first.
  input::TouchEvent(2, TouchPhase::Began, At(1050, 100));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Right", "press Jump"}));
  EXPECT_TRUE(right->IsPressed());
  EXPECT_TRUE(jump->IsPressed());
  // Moving within the button keeps it held.
  input::TouchEvent(1, TouchPhase::Moved, At(160, 110));
  Frame();
  input::TouchEvent(2, TouchPhase::Ended, At(1050, 100));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"release Jump", "click Jump"}));
  EXPECT_TRUE(right->IsPressed());
  // A second finger on a held button does not press it again; it stays held until both go.
  input::TouchEvent(3, TouchPhase::Began, At(120, 60));
  Frame();
  // Touch 3 is still on the button, so lifting the finger that pressed it first reports nothing.
  // Release and click come only when the last finger goes.
  input::TouchEvent(1, TouchPhase::Ended, At(160, 110));
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
  input::TouchEvent(3, TouchPhase::Ended, At(120, 60));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"release Right", "click Right"}));
}

TEST_F(UiPointerTest, SlidingOffReleasesWithoutAClick) {
  Button* left = AddButton("Left", canvasObj, 0, 0, 100, 100);
  AddButton("Right", canvasObj, 100, 0, 100, 100);
  input::TouchEvent(1, TouchPhase::Began, At(50, 50));
  Frame();
  input::TouchEvent(1, TouchPhase::Moved, At(90, 50));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Left"}));
  // x = 150 is past Left's edge at 100 and inside Right. Left is released without a click, and
  // Right is not pressed because a touch presses only where it begins.
  input::TouchEvent(1, TouchPhase::Moved, At(150, 50));  // onto the neighbour
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"release Left"}));
  EXPECT_FALSE(left->IsPressed());
  input::TouchEvent(1, TouchPhase::Moved, At(50, 50));  // back: no new press
  Frame();
  // The finger lifts over Left, but sliding off already ended that press, so no click follows.
  input::TouchEvent(1, TouchPhase::Ended, At(50, 50));
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(UiPointerTest, HeldButtonThatTurnsUnusableIsReleased) {
  struct Case {
    // Makes a held button unusable in one particular way. Lambdas without captures convert to this
    // plain function pointer.
    const char* what;
    void (*spoil)(Button&);
  } cases[] = {
      {"not interactable", [](Button& b) { b.interactable = false; }},
      {"disabled", [](Button& b) { b.SetEnabled(false); }},
      {"inactive", [](Button& b) { b.Owner()->SetActive(false); }},
      {"group not interactable",
       [](Button& b) { b.Owner()->AddComponent<CanvasGroup>()->interactable = false; }},
  };
  for (const Case& c : cases) {
    Button* b = AddButton("Fire", canvasObj, 0, 0, 100, 100);
    input::TouchEvent(1, TouchPhase::Began, At(50, 50));
    Frame();
    c.spoil(*b);
    Frame();
    // The release comes on the next frame although the finger is still down, so code that started
    // something on press gets to stop it. No click is reported.
    EXPECT_EQ(TakeJournal(), (Journal{"press Fire", "release Fire"})) << c.what;
    input::TouchEvent(1, TouchPhase::Ended, At(50, 50));
    Frame();
    Frame();
    EXPECT_TRUE(TakeJournal().empty()) << c.what;
    // Each case adds its own Fire button at the same place, so the old one has to go before the
    // next case begins.
    engine.Remove(b->Owner());
    Frame();
  }
}

TEST_F(UiPointerTest, RemovedButtonIsForgottenSilently) {
  Button* b = AddButton("Gone", canvasObj, 0, 0, 100, 100);
  input::MouseButton(true, At(50, 50));
  Frame();
  engine.Remove(b->Owner());
  // The object is removed and the mouse let go before the next frame. The journal must hold only
  // the press, as a removed button gets neither release nor click.
  input::MouseButton(false, At(50, 50));
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Gone"}));
}

// Back (full screen) under Outer group / Inner group / Front button.
TEST_F(UiPointerTest, HitsPassThroughNestedGroupsAsConfigured) {
  // The values are given in member order, so {1, false, true, false} is opaque, not interactable,
  // blocking and subject to its parents. An empty {} keeps the defaults.
  struct Groups {
    float alpha = 1;
    bool interactable = true, blocks = true, ignoreParents = false;
  };
  struct Case {
    const char* what;
    Groups outer, inner;
    bool frontInteractable;
    const char* pressed;  // "" when nothing is
  } cases[] = {
      {"defaults", {}, {}, true, "Front"},
      {"outer not interactable", {1, false, true, false}, {}, true, ""},
      {"outer lets touches through", {1, true, false, false}, {}, true, "Back"},
      {"inner ignores the see-through outer",
       {1, true, false, false},
       {1, true, true, true},
       true,
       "Front"},
      {"inner ignores the disabled outer",
       {1, false, true, false},
       {1, true, true, true},
       true,
       "Front"},
      {"outer faded out still takes touches", {0, true, true, false}, {}, true, "Front"},
      {"hidden like the hiding-zone action buttons", {0, false, false, false}, {}, true, "Back"},
      {"front not interactable blocks", {}, {}, false, ""},
      {"inner lets through, outer blocks", {}, {1, true, false, false}, true, "Back"},
  };
  for (const Case& c : cases) {
    SceneObject* root = engine.CreateObject("Root", canvasObj);
    AddButton("Back", root, 0, 0, 1280, 720);
    SceneObject* outerObj = engine.CreateObject("Outer", root);
    auto* outer = outerObj->AddComponent<CanvasGroup>();
    SceneObject* innerObj = engine.CreateObject("Inner", outerObj);
    auto* inner = innerObj->AddComponent<CanvasGroup>();
    Button* front = AddButton("Front", innerObj, 100, 100, 100, 100);
    outer->alpha = c.outer.alpha;
    outer->interactable = c.outer.interactable;
    outer->blocksRaycasts = c.outer.blocks;
    outer->ignoreParentGroups = c.outer.ignoreParents;
    inner->alpha = c.inner.alpha;
    inner->interactable = c.inner.interactable;
    inner->blocksRaycasts = c.inner.blocks;
    inner->ignoreParentGroups = c.inner.ignoreParents;
    front->interactable = c.frontInteractable;

    // (150, 150) lies inside both Front, which spans 100 to 200 each way, and the full-screen
    // Back.
    input::TouchEvent(9, TouchPhase::Began, At(150, 150));
    Frame();
    Journal expected;
    if (*c.pressed) expected.push_back(std::string("press ") + c.pressed);
    EXPECT_EQ(TakeJournal(), expected) << c.what;
    input::TouchEvent(9, TouchPhase::Ended, At(150, 150));
    Frame();
    Frame();
    // Throws away this case's release and click, so that they don't count towards the next case.
    TakeJournal();
    engine.Remove(root);
    Frame();
  }
}

TEST_F(UiPointerTest, LaterCanvasesAndSiblingsAreOnTop) {
  AddButton("Under", canvasObj, 0, 0, 200, 200);
  AddButton("Over", canvasObj, 0, 0, 200, 200);
  EXPECT_EQ(ui::ButtonAt(At(10, 10))->Owner()->Name(), "Over");
  SceneObject* popupObj = engine.CreateObject("Popup");
  auto* popup = popupObj->AddComponent<Canvas>();
  AddButton("Popup", popupObj, 0, 0, 50, 50);
  // ButtonAt answers without a frame being stepped. Popup's canvas was created later, so it wins
  // until its sorting order drops below the other canvas's.
  EXPECT_EQ(ui::ButtonAt(At(10, 10))->Owner()->Name(), "Popup");
  popup->sortingOrder = -1;
  EXPECT_EQ(ui::ButtonAt(At(10, 10))->Owner()->Name(), "Over");
  // A label on top does not take touches unless asked to.
  SceneObject* label = engine.CreateObject("Label", canvasObj);
  Place(label, 0, 0, 200, 200);
  auto* text = label->AddComponent<Text>();
  EXPECT_EQ(ui::ButtonAt(At(10, 10))->Owner()->Name(), "Over");
  text->raycastTarget = true;
  // The label has no button of its own, so a hit on it yields null instead of falling through to
  // Over.
  EXPECT_EQ(ui::ButtonAt(At(10, 10)), nullptr);
}

TEST_F(UiPointerTest, WorldCanvasButtonsTakeTouchesOnlyWithACamera) {
  SceneObject* boxObj = engine.CreateObject("DialogueBox");
  auto* wc = boxObj->AddComponent<Canvas>();
  wc->renderMode = CanvasRenderMode::WorldSpace;
  boxObj->AddComponent<RectTransform>()->sizeDelta = {200, 100};
  boxObj->SetLocalScale({0.01f, 0.01f, 1});
  AddButton("Next", boxObj, 0, 0, 200, 100);  // fills the box (its bottom-left is the origin)
  // Without a camera the world canvas is not shown and takes nothing.
  input::TouchEvent(1, TouchPhase::Began, {640, 360});
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
  input::TouchEvent(1, TouchPhase::Ended, {640, 360});
  Frame();
  Frame();
  auto* cam = engine.CreateObject("Camera")->AddComponent<Camera>();
  cam->isMain = true;
  cam->Owner()->SetPosition({0, 0, -10});
  // The box spans 2 × 1 world units around the origin: 144 × 72 pixels at the centre.
  input::TouchEvent(2, TouchPhase::Began, {640 + 60, 360 + 30});
  Frame();
  input::TouchEvent(2, TouchPhase::Ended, {640 + 60, 360 + 30});
  Frame();
  EXPECT_EQ(TakeJournal(), (Journal{"press Next", "release Next", "click Next"}));
  EXPECT_EQ(ui::ButtonAt({640 + 80, 360}), nullptr);  // just outside its right edge
}

TEST_F(UiPointerTest, ButtonTintsFollowItsState) {
  Button* b = AddButton("Tinted", canvasObj, 0, 0, 100, 100);
  b->pressedColor = {0.5f, 0.5f, 0.5f, 1};
  b->disabledColor = {1, 1, 1, 0.25f};
  // Draws without stepping a frame, so it shows the button's state at this moment. The button's
  // image is the only thing on the canvas, hence item 0.
  auto drawnColor = [&] {
    DrawList::Current().Clear();
    ui::Draw();
    return DrawList::Current().Items().at(0).color;
  };
  EXPECT_EQ(drawnColor(), Color::White());
  input::MouseButton(true, At(50, 50));
  Frame();
  EXPECT_EQ(drawnColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
  b->interactable = false;
  // The mouse is still down, so the disabled tint takes precedence over the pressed one.
  EXPECT_EQ(drawnColor(), (Color{1, 1, 1, 0.25f}));
}

TEST_F(UiPointerTest, ControllerAndKeysDoNotPressButtons) {
  // Covers the whole screen, so a key or controller button treated as a pointer at any position on
  // it would show up in the journal.
  AddButton("Pad", canvasObj, 0, 0, 1280, 720);
  input::ControllerButton(kPadA, true);
  input::KeyEvent(kKeySpace, true);
  Frame();
  EXPECT_TRUE(TakeJournal().empty());
}

}  // namespace
}  // namespace engine::testing
