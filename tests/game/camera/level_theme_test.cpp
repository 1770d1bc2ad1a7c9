// Level themes: the shipped levels dress the play scene's background and music, and a theme
// object on its own keeps what it does not set and never fights the player's music switch.
#include <memory>
#include <string>

#include "camera_world.h"
#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_system.h"
#include "game/audio/sound_manager.h"
#include "game/camera/back_ground_controller_x.h"
#include "game/core/global_value.h"
#include "game/level/themes/level_theme.h"
#include "parallax_world.h"

namespace game::testing {
namespace {

// Compares themes by the names of the sprites and clips they put in place. One fixture opens the
// real content pack and loads the play scene for a chosen level; the other builds bare named
// assets around the parallax layers and a sound manager, then drops a theme in. Both step frames
// before reading the results, and the level number is global state that must be reset. This helper
// returns an empty name for a null renderer, another renderer type or an unset sprite.
std::string SpriteName(engine::Renderer* r) {
  auto* sr = dynamic_cast<engine::SpriteRenderer*>(r);
  return sr && sr->sprite ? sr->sprite->name : "";
}

// The engine modules are installed before the pack is opened, and a pack that fails to open ends
// the test with its error text. TearDown sets the global level back to -1 so that the next test
// does not inherit the last one played.
class ThemedLevelsTest : public CameraWorld {
 protected:
  void SetUp() override {
    engine::InstallUi(engine);
    engine::InstallRender(engine);
    engine::audio::InstallAudio(engine);
    std::string error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
  }
  void TearDown() override { GlobalValue::levelPlaying = -1; }
  engine::ContentPack pack;
};

TEST_F(ThemedLevelsTest, EachLevelPlaysInItsThemesPlace) {
  struct Case {
    int level;
    const char* theme;
    const char* farLayer;
    const char* nearLayer;
    const char* music;
  } cases[] = {
      {1, "Meadow", "background_far", "background_near", "level"},
      {2, "Cave", "background_cave_far", "background_cave_near", "cave"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The level must be chosen before the scene loads. The second case loads the same scene again,
    // so it also shows that nothing of Meadow stays behind in Cave.
    GlobalValue::levelPlaying = c.level;
    ASSERT_TRUE(pack.LoadScene("Playing"));
    EXPECT_EQ(pack.ErrorCount(), 0u);
    engine.StepFrames(2);
    LevelTheme* theme = LevelTheme::Instance.Get();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->themeName, c.theme);
    auto* bg = engine::FindFirst<BackGroundControllerX>();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(SpriteName(bg->Background.Get()), c.farLayer);
    EXPECT_EQ(SpriteName(bg->Forceground.Get()), c.nearLayer);
    SoundManager* sm = SoundManager::Instance.Get();
    ASSERT_NE(sm, nullptr);
    ASSERT_TRUE(sm->musicAudio && sm->musicAudio->clip);
    EXPECT_EQ(sm->musicAudio->clip->name, c.music);
    EXPECT_EQ(engine::Camera::Main()->backgroundColor, theme->skyColor);
  }
}

// Only the name is filled in, as these tests identify a sprite by name and never draw it.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
  auto s = std::make_shared<engine::Sprite>();
  s->name = name;
  return s;
}

std::shared_ptr<engine::AudioClip> MakeClip(const std::string& name) {
  auto c = std::make_shared<engine::AudioClip>();
  c->name = name;
  c->length = 4;
  return c;
}

// Gives the layers and the music known scene names, so a test can tell a value the theme replaced
// from one it left alone. The music is set before the first frame, when the manager starts playing
// it.
class ThemeTest : public ParallaxTest {
 protected:
  ThemeTest() {
    engine::audio::InstallAudio(engine);
    for (int i = 0; i < 3; ++i) layers[i]->sprite = MakeSprite("scene_" + std::to_string(i));
    sm = engine.CreateObject("SoundManager")->AddComponent<SoundManager>();
    sm->musicsGame = MakeClip("scene_music");
  }
  LevelTheme* MakeTheme(bool withFar, bool withMusic) {
    engine::SceneObject* o = engine.CreateObject("Theme");
    // The object stays inactive while its fields are filled in, so the theme first becomes active
    // with its sprites and music already set. The middle layer is never given a sprite.
    o->SetActive(false);
    auto* t = o->AddComponent<LevelTheme>();
    if (withFar) t->farLayer = MakeSprite("theme_far");
    t->nearLayer = MakeSprite("theme_near");
    if (withMusic) t->music = MakeClip("theme_music");
    o->SetActive(true);
    return t;
  }
  SoundManager* sm;
};

TEST_F(ThemeTest, ReplacesOnlyWhatItSets) {
  struct Case {
    bool withFar, withMusic;
    const char *farLayer, *music;
  } cases[] = {
      {true, true, "theme_far", "theme_music"},
      {false, false, "scene_0", "scene_music"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.farLayer);
    // The previous case has overwritten the layers and the music, so both go back to scene names
    // before the next theme is made.
    for (int i = 0; i < 3; ++i) layers[i]->sprite = MakeSprite("scene_" + std::to_string(i));
    sm->musicsGame = MakeClip("scene_music");
    LevelTheme* t = MakeTheme(c.withFar, c.withMusic);
    engine.StepFrames(1);
    EXPECT_EQ(layers[0]->sprite->name, c.farLayer);
    EXPECT_EQ(layers[1]->sprite->name, "scene_1");
    EXPECT_EQ(layers[2]->sprite->name, "theme_near");
    EXPECT_EQ(sm->musicsGame->name, c.music);
    // The old theme must be gone before the next pass, or two would be present at once.
    engine.Remove(t->Owner(), 0);
    engine.StepFrames(1);
  }
}

TEST_F(ThemeTest, AThemeArrivingAfterTheMusicStartedKeepsTheMutedVolume) {
  engine.StepFrames(1);  // the manager has started the scene's music
  ASSERT_EQ(sm->musicAudio->clip->name, "scene_music");
  SoundManager::MusicVolume(0);  // music switched off
  // The theme swaps the clip that is already playing, and starting the new one must not bring the
  // volume back up from 0.
  MakeTheme(true, true);
  engine.StepFrames(1);
  EXPECT_EQ(sm->musicAudio->clip->name, "theme_music");
  EXPECT_EQ(sm->musicsGame->name, "theme_music");  // what a restart plays again
  EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.0f);
}

TEST_F(ThemeTest, WithoutAParallaxControllerOnlyTheSkyChanges) {
  // Only the controller's object is removed; the layer renderers stay and can still be read below.
  engine.Remove(bg->Owner(), 0);
  engine.StepFrames(1);
  LevelTheme* t = MakeTheme(true, false);
  // MakeTheme has already activated the theme, so the sky is set late and ApplyBackground is
  // called directly to use it. It returns false for want of a controller, yet the sky colour must
  // still change.
  t->setSkyColor = true;
  t->skyColor = engine::Color{0.1f, 0.1f, 0.2f, 1};
  EXPECT_FALSE(t->ApplyBackground());
  EXPECT_EQ(layers[0]->sprite->name, "scene_0");
  EXPECT_EQ(engine::Camera::Main()->backgroundColor, t->skyColor);
}

}  // namespace
}  // namespace game::testing
