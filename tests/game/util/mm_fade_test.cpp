// Fade routines: eased values at the stated times under a slowed clock, the exact end value,
// interruption, disappearing targets, zero durations and a stopped clock.
#include "game/util/mm_fade.h"

#include <functional>

#include "engine/render/renderers.h"
#include "engine/render/tilemap.h"
#include "engine/ui/widgets.h"
#include "world.h"

namespace game::testing {
namespace {

struct Host : engine::Component {};

class FadeTest : public World {
 protected:
  FadeTest() {
    host = engine.CreateObject("Host")->AddComponent<Host>();
    target = engine.CreateObject("Target");
    // One frame first, so the frame time the routine reads at its start is the slowed one.
    engine::time::SetScale(0.5f);
    engine.StepFrames(1);
  }
  ~FadeTest() override { engine::time::SetScale(1); }

  Host* host;
  engine::SceneObject* target;
};

// One row per fade routine: how to start it towards (0.2, 0.4, 0.6, 0) over 0.5 s, and how to
// read the faded colour back (groups have only an alpha).
struct FadeCase {
  const char* name;
  std::function<engine::Routine(engine::SceneObject*)> start;
  std::function<engine::Color(engine::SceneObject*)> read;
  bool alphaOnly = false;
};

constexpr engine::Color kTo{0.2f, 0.4f, 0.6f, 0};

std::vector<FadeCase> Cases() {
  using engine::SceneObject;
  return {
      {"FadeSprite",
       [](SceneObject* o) {
         return MMFade::FadeSprite(o->AddComponent<engine::SpriteRenderer>(), 0.5f, kTo);
       },
       [](SceneObject* o) { return o->GetComponent<engine::SpriteRenderer>()->material.color; }},
      {"FadeSpriteRenderer",
       [](SceneObject* o) {
         return MMFade::FadeSpriteRenderer(o->AddComponent<engine::SpriteRenderer>(), 0.5f, kTo);
       },
       [](SceneObject* o) { return o->GetComponent<engine::SpriteRenderer>()->color; }},
      {"FadeTexture",
       [](SceneObject* o) {
         return MMFade::FadeTexture(o->AddComponent<engine::TilemapRenderer>(), 0.5f, kTo);
       },
       [](SceneObject* o) { return o->GetComponent<engine::TilemapRenderer>()->material.color; }},
      {"FadeImage",
       [](SceneObject* o) {
         return MMFade::FadeImage(o->AddComponent<engine::Image>(), 0.5f, kTo);
       },
       [](SceneObject* o) { return o->GetComponent<engine::Image>()->color; }},
      {"FadeText",
       [](SceneObject* o) { return MMFade::FadeText(o->AddComponent<engine::Text>(), 0.5f, kTo); },
       [](SceneObject* o) { return o->GetComponent<engine::Text>()->color; }},
      {"FadeCanvasGroup",
       [](SceneObject* o) {
         return MMFade::FadeCanvasGroup(o->AddComponent<engine::CanvasGroup>(), 0.5f, 0);
       },
       [](SceneObject* o) {
         return engine::Color{1, 1, 1, o->GetComponent<engine::CanvasGroup>()->alpha};
       },
       true},
      {"FadeTileMapRenderer",
       [](SceneObject* o) {
         return MMFade::FadeTileMapRenderer(o->AddComponent<engine::TilemapRenderer>(), 0.5f, kTo);
       },
       [](SceneObject* o) { return o->GetComponent<engine::TilemapRenderer>()->color; }},
  };
}

TEST_F(FadeTest, EveryRoutineEasesToItsTargetOnTheScaledClock) {
  for (const FadeCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* o = engine.CreateObject(c.name);
    engine::RoutineHandle h = host->StartRoutine(c.start(o));
    // Half of 0.5 scaled seconds at time scale 0.5 is half a real second: alpha half way.
    engine.StepFrames(30);
    const engine::Color mid = c.read(o);
    EXPECT_NEAR(mid.a, 0.5f, 0.03f);
    if (!c.alphaOnly) {
      EXPECT_EQ(mid.r, kTo.r);
    }
    engine.StepFrames(25);
    EXPECT_GT(c.read(o).a, 0.0f);
    EXPECT_TRUE(h.Running());
    engine.StepFrames(6);
    EXPECT_EQ(c.read(o).a, 0.0f);
    if (!c.alphaOnly) {
      EXPECT_EQ(c.read(o), kTo);
    }
    EXPECT_FALSE(h.Running());
  }
}

TEST_F(FadeTest, AnInterruptedFadeStaysWhereItWas) {
  auto* group = target->AddComponent<engine::CanvasGroup>();
  engine::RoutineHandle h = host->StartRoutine(MMFade::FadeCanvasGroup(group, 0.5f, 0));
  engine.StepFrames(30);
  host->StopRoutine(h);
  const float at = group->alpha;
  engine.StepFrames(60);
  EXPECT_EQ(group->alpha, at);
  EXPECT_NEAR(at, 0.5f, 0.03f);
}

TEST_F(FadeTest, ATargetThatDisappearsEndsTheFadeQuietly) {
  auto* image = target->AddComponent<engine::Image>();
  engine::RoutineHandle h = host->StartRoutine(MMFade::FadeImage(image, 0.5f, kTo));
  engine.StepFrames(5);
  engine.Remove(target);
  engine.StepFrames(2);
  EXPECT_FALSE(h.Running());
  // A target missing at the start ends the routine at once.
  EXPECT_FALSE(host->StartRoutine(MMFade::FadeImage(nullptr, 0.5f, kTo)).Running());
}

TEST_F(FadeTest, ZeroDurationSetsTheFinalColourOnTheSecondFrame) {
  engine::time::SetScale(1);
  auto* sr = target->AddComponent<engine::SpriteRenderer>();
  host->StartRoutine(MMFade::FadeSpriteRenderer(sr, 0, kTo));
  EXPECT_EQ(sr->color.a, 1.0f);  // the first frame keeps the start alpha
  engine.StepFrames(1);
  EXPECT_EQ(sr->color, kTo);
}

TEST_F(FadeTest, AStoppedClockHoldsTheFade) {
  auto* group = target->AddComponent<engine::CanvasGroup>();
  group->alpha = 0.2f;
  engine::RoutineHandle h = host->StartRoutine(MMFade::FadeCanvasGroup(group, 0.5f, 1));
  engine.StepFrames(10);
  engine::time::SetScale(0);
  // The step taken before the clock stopped still lands on the next frame.
  engine.StepFrames(1);
  const float at = group->alpha;
  engine.StepFrames(120);
  EXPECT_EQ(group->alpha, at);
  EXPECT_TRUE(h.Running());
  engine::time::SetScale(1);
  engine.StepFrames(40);
  EXPECT_EQ(group->alpha, 1.0f);
}

}  // namespace
}  // namespace game::testing
