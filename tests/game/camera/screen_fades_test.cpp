// Full-screen colour effects: the transition panel, the hurt flash, the timed fade and its
// trigger volume, and the fade-in at scene start.
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"
#include "engine/ui/widgets.h"
#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/camera/screen_effects/blood_screen_ui.h"
#include "game/camera/screen_effects/camera_fade_in_effect.h"
#include "game/camera/screen_effects/fade_in_out_effect.h"
#include "game/camera/screen_effects/fade_in_out_trigger.h"
#include "world.h"

namespace game::testing {
namespace {

// Drives the full-screen overlays frame by frame and compares their alpha with the share of the
// fade time that has passed. At 60 frames a second a half-second fade takes 30 frames, and the
// tests step slightly past an end before expecting the final value. Panel builds the canvas
// objects for the black and blood screens and leaves their group and image in the fixture.
// FadeInOutTest adds a sprite-based effect instead, and the scene fade-in is checked through the
// draw list.
class ScreenFadeTest : public World {
 protected:
  // A screen panel with a group and an image, as the overlays are laid out in content.
  engine::SceneObject* Panel(const std::string& name) {
    engine::SceneObject* o = engine.CreateObject(name);
    o->AddComponent<engine::Canvas>();
    // The fields follow the latest call, so a second Panel would redirect the alpha checks to the
    // new object.
    group = o->AddComponent<engine::CanvasGroup>();
    image = o->AddComponent<engine::Image>();
    return o;
  }
  engine::CanvasGroup* group = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(ScreenFadeTest, TheBlackScreenFadesInAndOutWithoutCancellingItself) {
  auto* black = Panel("Black Screen")->AddComponent<BlackScreenUI>();
  engine.StepFrames(1);
  EXPECT_EQ(BlackScreenUI::instance.Get(), black);
  black->Show(0.5f);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_EQ(image->color, engine::Color::Black());
  engine.StepFrames(31);
  EXPECT_EQ(group->alpha, 1.0f);
  black->Show(0.5f, {1, 1, 1, 1});
  EXPECT_EQ(image->color, engine::Color::White());
  engine.StepFrames(31);
  // Hide starts from full alpha and changes nothing until a frame runs. Its 0.25 s are 15 frames,
  // so 8 frames leave about 0.47, and 17 are past the end.
  black->Hide(0.25f);
  EXPECT_EQ(group->alpha, 1.0f);
  engine.StepFrames(8);
  EXPECT_NEAR(group->alpha, 0.5f, 0.1f);
  engine.StepFrames(9);
  EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(ScreenFadeTest, TheBloodScreenFlashesAndRestartsOnEveryHurt) {
  Panel("Blood Screen");
  auto* blood = group->Owner()->AddComponent<BloodScreenUI>();
  // A leftover value set before the first frame, to show that the component clears the panel when
  // it starts.
  group->alpha = 0.7f;
  engine.StepFrames(1);
  EXPECT_EQ(BloodScreenUI::instance.Get(), blood);
  EXPECT_EQ(group->alpha, 0.0f);
  blood->Work();
  EXPECT_EQ(group->alpha, 1.0f);
  engine.StepFrames(30);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  // A second hurt half way: back to full strength, one second to fade again.
  blood->Work();
  EXPECT_EQ(group->alpha, 1.0f);
  // Counted from the second hurt, 55 of 60 frames leave about 0.08. Without the restart the first
  // fade would have ended 30 frames after that hurt.
  engine.StepFrames(55);
  EXPECT_GT(group->alpha, 0.0f);
  engine.StepFrames(6);
  EXPECT_EQ(group->alpha, 0.0f);
  // A copy of the panel flashes on its own without stopping the original's fade.
  blood->Work();
  engine::SceneObject* twin = engine.Instantiate(*group->Owner());
  twin->GetComponent<BloodScreenUI>()->Work();
  engine.StepFrames(30);
  EXPECT_NEAR(group->alpha, 0.5f, 0.05f);
  engine.Remove(twin);
  engine.Remove(group->Owner());
  EXPECT_EQ(BloodScreenUI::instance.Get(), nullptr);
}

// The effect sits on a host object and its sprite on a child, so hiding the cover leaves the
// effect's own object active. Alpha and Shown read the child.
class FadeInOutTest : public ScreenFadeTest {
 protected:
  FadeInOutTest() {
    engine.BeginBatch();  // as a scene is built: fields set before the creation hooks
    engine::SceneObject* host = engine.CreateObject("Fade");
    engine::SceneObject* cover = engine.CreateObject("Cover", host);
    sprite = cover->AddComponent<engine::SpriteRenderer>();
    fx = host->AddComponent<FadeInOutEffect>();
    fx->image = sprite;
    engine.EndBatch();
    engine.StepFrames(1);
  }
  float Alpha() const { return sprite->color.a; }
  bool Shown() const { return sprite->Owner()->ActiveSelf(); }

  engine::SpriteRenderer* sprite;
  FadeInOutEffect* fx;
};

TEST_F(FadeInOutTest, ShowsHoldsAndHidesOverItsTimes) {
  EXPECT_EQ(FadeInOutEffect::Instance.Get(), fx);
  EXPECT_FALSE(Shown());
  // Show, hold and hide take 30 frames each. The checks fall at frame 15 (half shown), 45 (in the
  // hold), 75 (half hidden) and 95 (over, with the cover inactive again).
  fx->Work({0.2f, 0.3f, 0.4f, 0.1f}, 0.5f, 0.5f, 0.5f, false);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(sprite->sortingLayer, "Default");
  engine.StepFrames(15);
  // The colour's own alpha is not used: the sprite grows to full strength.
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
  EXPECT_EQ(sprite->color.r, 0.2f);
  engine.StepFrames(30);
  EXPECT_EQ(Alpha(), 1.0f);
  engine.StepFrames(30);
  EXPECT_LT(Alpha(), 0.7f);
  EXPECT_TRUE(Shown());
  engine.StepFrames(20);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_FALSE(Shown());
}

TEST_F(FadeInOutTest, WithoutAShowTimeTheHoldShowsNothingThenTheSpriteJumpsIn) {
  // With a zero show time nothing raises the alpha during the 30 hold frames, although the cover
  // is active. At frame 32 the hide has just begun from full strength, about 0.93, and by frame 67
  // it is over.
  fx->Work(engine::Color::White(), 0, 0.5f, 0.5f, true);
  EXPECT_EQ(sprite->sortingLayer, "Front");
  EXPECT_EQ(sprite->sortingOrder, -10);
  engine.StepFrames(25);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_TRUE(Shown());
  engine.StepFrames(7);
  EXPECT_GE(Alpha(), 0.9f);
  engine.StepFrames(35);
  EXPECT_FALSE(Shown());
}

TEST_F(FadeInOutTest, ASecondWorkRestartsFromNothing) {
  fx->Work(engine::Color::White(), 0.5f, 1, 0.5f, false);
  engine.StepFrames(40);
  EXPECT_EQ(Alpha(), 1.0f);
  // The first run is in its one-second hold here. The new one must replace it: 15 frames later the
  // alpha is near 0.5, where a surviving hold would keep it at 1.
  fx->Work(engine::Color::Red(), 0.5f, 1, 0.5f, false);
  EXPECT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(sprite->color.g, 0.0f);
  engine.StepFrames(15);
  EXPECT_NEAR(Alpha(), 0.5f, 0.05f);
}

TEST_F(FadeInOutTest, TheTriggerSetsOffTheFadeForThePlayerOnly) {
  struct Row {
    bool useItAgain;
    bool activeAfter;
  };
  for (Row row : {Row{false, false}, Row{true, true}}) {
    SCOPED_TRACE(row.useItAgain);
    engine::SceneObject* zone = Zone("Fade Zone", {0, 0.75f}, {2, 2}, "Untagged");
    auto* trigger = zone->AddComponent<FadeInOutTrigger>();
    trigger->useItAgain = row.useItAgain;
    trigger->timeShow = 0.25f;
    engine::SceneObject* crate = Box("Crate", {0.2f, 0.5f}, {0.5f, 0.5f});
    // Kinematic, so gravity does not carry the crate out of the zone before the trigger has seen
    // it.
    crate->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
    engine.StepFrames(3);
    EXPECT_FALSE(Shown());  // a body that is no player is ignored
    engine.Remove(crate);
    game::Player* hero = MakePlayer({0, 0.75f});
    engine.StepFrames(3);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(zone->ActiveSelf(), row.activeAfter);
    engine.Remove(zone);
    engine.Remove(hero->Owner());
    // Lets the fade run out, since the next row begins by expecting a hidden cover.
    engine.StepFrames(200);
  }
}

TEST_F(ScreenFadeTest, TheSceneFadeInCoversEverythingAndThinsAway) {
  engine::SceneObject* o = engine.CreateObject("Fade In");
  auto* in = o->AddComponent<CameraFadeInEffect>();
  in->color = {1, 0, 0, 1};
  in->time = 0.5f;
  // The effect removes its own object when it is done, so the end is checked through a reference
  // that turns null, not through the raw pointer.
  engine::ObjectRef ref = o;
  engine::DrawList::Current().Clear();
  engine.StepFrames(1);
  const auto& items = engine::DrawList::Current().Items();
  // The cover has to be the last item drawn, or something else would appear on top of it.
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items.back().w, static_cast<float>(engine::Screen::Width()));
  EXPECT_EQ(items.back().h, static_cast<float>(engine::Screen::Height()));
  EXPECT_NEAR(in->colorLerp.a, 1 - 1.0f / 30, 1e-4f);
  engine.StepFrames(14);
  // Red falls along with alpha: after 15 of 30 frames both are at 0.5, so the whole colour is
  // blended, not just its opacity.
  EXPECT_NEAR(in->colorLerp.r, 0.5f, 1e-4f);
  EXPECT_NEAR(in->colorLerp.a, 0.5f, 1e-4f);
  engine.StepFrames(16);
  EXPECT_FALSE(ref.Get());
}

}  // namespace
}  // namespace game::testing
