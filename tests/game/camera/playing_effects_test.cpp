// The effects of the default content pack's play scene: the pool's effect templates, the
// parallax layers, the overlays and the earthquake access point; and the splash scene that
// opens the pack and hands over to it.
#include <string>

#include "camera_world.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_system.h"
#include "game/camera/back_ground_controller_x.h"
#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/camera/screen_effects/blood_screen_ui.h"
#include "game/camera/screen_effects/camera_play.h"
#include "game/camera/screen_effects/fade_in_out_effect.h"
#include "game/util/ghost_sprites.h"
#include "game/util/spawn_system_helper.h"

namespace game::testing {
namespace {

// Runs scenes of the content pack in a live engine and checks what they put there. SetUp installs
// the UI, render and audio modules before the pack is opened, and Build makes the objects of a
// named scene and expects no pack errors. The tests then step frames by hand, so that timed work
// moves on by a known amount, and find the results through static instances or component lookups.
// The splash test uses LoadScene instead, because it follows the active scene's name.
class PackScenesTest : public CameraWorld {
 protected:
  void SetUp() override {
    engine::InstallUi(engine);
    engine::InstallRender(engine);
    engine::audio::InstallAudio(engine);
    std::string error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
  }
  // ASSERT_TRUE returns from Build, not from the calling test, so the callers still check their
  // first looked-up object for null.
  void Build(const std::string& scene) {
    ASSERT_TRUE(pack.BuildScene(scene));
    EXPECT_EQ(pack.ErrorCount(), 0u);
  }
  engine::ContentPack pack;
};

TEST_F(PackScenesTest, ThePlaySceneServesItsEffectsFromThePool) {
  Build("Playing");
  engine.StepFrames(2);
  SpawnSystemHelper* pool = SpawnSystemHelper::instance.Get();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(pool->AllObjectsLoaded());
  for (const char* path : {"Effects/HitSpark", "Effects/Dust", "Effects/DeathPuff"}) {
    SCOPED_TRACE(path);
    engine::SceneObject* tmpl = pack.LoadTemplate(path);
    ASSERT_NE(tmpl, nullptr);
    EXPECT_GT(pool->PoolSize(tmpl), 0);
    engine::SceneObject* fx = pool->GetNextObject(tmpl, true, {3, 2});
    ASSERT_NE(fx, nullptr);
    auto* sr = fx->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    // Taken before the effect has run a frame, so the comparison six frames later shows movement.
    // An animation that is back on its first sprite at that moment would fail.
    const auto first = sr->sprite;
    engine.StepFrames(6);
    EXPECT_NE(sr->sprite, first);  // the effect animates
    engine.StepFrames(20);
    EXPECT_FALSE(fx->ActiveSelf());  // and hands itself back
  }
}

TEST_F(PackScenesTest, ThePlaySceneHasParallaxOverlaysAndEarthquakes) {
  Build("Playing");
  engine.StepFrames(120);
  auto* bg = engine::FindFirst<BackGroundControllerX>();
  ASSERT_NE(bg, nullptr);
  ASSERT_TRUE(bg->Background && bg->Midground && bg->Forceground);
  EXPECT_LT(bg->speedBG, bg->speedMG);
  EXPECT_LT(bg->speedMG, bg->speedFG);
  engine::SceneObject* camObj = engine::Camera::Main()->Owner();
  // With following left on, the camera could be pulled back from the shifted place before the
  // layers are read.
  camObj->GetComponent<CameraFollow>()->isFollowing = false;
  camObj->SetPosition(camObj->Position() + engine::Vec3{6, 0, 0});
  engine.StepFrames(1);
  // Measured from the controller's stored start, not taken as the 6 units of the move, since the
  // camera may have travelled during the first 120 frames.
  const float d = camObj->Position().x - bg->startPosX;
  EXPECT_NEAR(bg->Background->material.textureOffset.x,
              BackGroundControllerX::LayerOffset(d, bg->speedBG), 1e-5f);
  EXPECT_NEAR(bg->Forceground->material.textureOffset.x,
              BackGroundControllerX::LayerOffset(d, bg->speedFG), 1e-5f);

  ASSERT_NE(BloodScreenUI::instance.Get(), nullptr);
  BloodScreenUI::instance->Work();
  EXPECT_EQ(BloodScreenUI::instance->group->alpha, 1.0f);
  ASSERT_NE(BlackScreenUI::instance.Get(), nullptr);
  ASSERT_NE(FadeInOutEffect::Instance.Get(), nullptr);
  EXPECT_FALSE(FadeInOutEffect::Instance->image->Owner()->ActiveSelf());
  EXPECT_EQ(CameraPlay::CurrentCamera.Get(), engine::Camera::Main());
  EXPECT_NE(CameraPlay::EarthQuakeShake(), nullptr);
}

TEST_F(PackScenesTest, TheHeroLeavesATrailWhileItIsAskedFor) {
  Build("Playing");
  engine.StepFrames(120);
  // The manager comes from the pack's scene here, so the fixture's gm is pointed at it by hand
  // before P() and Walk are used.
  gm = GameManager::Instance.Get();
  ASSERT_NE(gm, nullptr);
  auto* trail = P()->GetComponent<GhostSprites>();
  ASSERT_NE(trail, nullptr);
  EXPECT_FALSE(trail->allowGhost);
  Walk(1, 30);
  EXPECT_TRUE(trail->ghostList.empty());
  trail->allowGhost = true;
  Walk(1, 30);
  // An exact count: changing how often ghosts are dropped or how long they last can shift it.
  ASSERT_EQ(trail->ghostList.size(), 8u);
  const float x = P()->Owner()->Position().x;
  for (const engine::ObjectRef& g : trail->ghostList) EXPECT_LE(g->Position().x, x);
  // The hero walks right, so the list runs from the oldest ghost, furthest left, to the newest.
  EXPECT_LT(trail->ghostList.front()->Position().x, trail->ghostList.back()->Position().x);
  trail->allowGhost = false;
  Walk(1, 1);
  EXPECT_TRUE(trail->ghostList.empty());
}

TEST_F(PackScenesTest, TheSplashOpensThePackAndHandsOverToTheMainMenu) {
  ASSERT_FALSE(engine.Scenes().SceneList().empty());
  EXPECT_EQ(engine.Scenes().SceneList().front(), "Logo");
  ASSERT_TRUE(pack.LoadScene("Logo"));
  // The hand-over has to fall after frame 100 and by frame 160, so a changed splash delay must
  // stay within that window.
  engine.StepFrames(100);
  EXPECT_EQ(engine.Scenes().ActiveName(), "Logo");
  engine.StepFrames(60);
  EXPECT_EQ(engine.Scenes().ActiveName(), "MainMenu");
}

}  // namespace
}  // namespace game::testing
