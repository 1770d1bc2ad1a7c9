// The options screen: loudness and controls settings, key remapping stored under the game's
// own keys and read back by the key assignment, and the progress reset behind its question.
#include <string>

#include "engine/audio/audio.h"
#include "game/core/global_value.h"
#include "game/input/default_value_keyboard.h"
#include "game/ui/hud/menu_manager.h"
#include "game/ui/main_menu/menu_settings.h"
#include "game/ui/main_menu/on_screen_controls_settings.h"
#include "game/ui/main_menu/options_menu.h"
#include "menu_world.h"

namespace game::testing {
namespace {

class OptionsTest : public MenuWorld {
 protected:
  void OpenOptions() {
    OpenMenu();
    options = home->Options.Get();
    ASSERT_NE(options, nullptr);
    options->Open();
    engine.StepFrames(1);
    ASSERT_TRUE(options->IsOpen());
  }
  void Key(int code) {
    engine::input::KeyEvent(code, true);
    engine.StepFrames(1);
    engine::input::KeyEvent(code, false);
    engine.StepFrames(1);
  }
  int Stored(const char* control) {
    return engine.Preferences().GetInt(DefaultValueKeyboard::kKeyPrefix + control, -1);
  }
  OptionsMenu* options = nullptr;
};

TEST_F(OptionsTest, RemappedKeysAreStoredUnderOwnKeysAndReadBackByTheAssignment) {
  OpenOptions();
  options->RemapKey("Jump");
  EXPECT_EQ(options->Waiting(), "Jump");
  Key('z');
  EXPECT_EQ(Stored("Jump"), 'z');
  EXPECT_TRUE(options->Waiting().empty());
  // A key another control has swaps the two; Escape cancels; the window's keys are refused.
  options->RemapKey("Melee");
  Key(engine::kKeyK);
  EXPECT_EQ(Stored("Melee"), engine::kKeyK);
  EXPECT_EQ(Stored("Shooting"), engine::kKeyL);
  options->RemapKey("Left");
  Key(engine::kKeyEscape);
  EXPECT_EQ(Stored("Left"), -1);
  EXPECT_TRUE(options->Waiting().empty());
  options->RemapKey("Left");
  Key(engine::kKeyF11);
  EXPECT_EQ(Stored("Left"), -1);
  Key('a');
  EXPECT_EQ(Stored("Left"), 'a');
  // Escape is a key like any other for the pause control itself.
  options->RemapKey("Pause");
  Key('p');
  options->RemapKey("Pause");
  Key(engine::kKeyEscape);
  EXPECT_EQ(Stored("Pause"), engine::kKeyEscape);
  for (const auto& [key, value] : engine.Preferences().All())
    EXPECT_TRUE(MenuSettings::IsSettingKey(key)) << key << " is a key of the game's progress";

  // The play scene's assignment reads them, and the controller's south button follows Jump.
  ASSERT_TRUE(pack.LoadScene("Playing"));
  engine.StepFrames(100);  // past the start panel
  DefaultValueKeyboard* keys = DefaultValueKeyboard::Instance.Get();
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->Jump, 'z');
  EXPECT_EQ(keys->Melee, engine::kKeyK);
  EXPECT_EQ(keys->Shooting, engine::kKeyL);
  EXPECT_EQ(keys->Left, 'a');
  EXPECT_EQ(keys->Right, engine::kKeyRightArrow);
  const engine::ControllerMapping& pad = engine::input::GetControllerMapping();
  EXPECT_EQ(pad.buttons[engine::kPadA], 'z');
  EXPECT_EQ(pad.buttons[engine::kPadX], engine::kKeyL);  // shoot
  EXPECT_EQ(pad.buttons[engine::kPadB], engine::kKeyK);  // melee
  EXPECT_EQ(pad.axisNegative[engine::kPadLeftX], 'a');

  // The new jump key jumps; the old one does nothing.
  Player* hero = GameManager::Instance ? GameManager::Instance->Player.Get() : nullptr;
  ASSERT_NE(hero, nullptr);
  engine.StepFrames(60);
  const float ground = hero->Owner()->Position().y;
  Key(engine::kKeySpace);
  engine.StepFrames(5);
  EXPECT_NEAR(hero->Owner()->Position().y, ground, 0.01f);
  engine::input::KeyEvent('z', true);
  engine.StepFrames(8);
  engine::input::KeyEvent('z', false);
  EXPECT_GT(hero->Owner()->Position().y, ground + 0.3f);

  // Back to the defaults, at once for the running assignment and the controller.
  options = engine::FindFirst<OptionsMenu>();
  ASSERT_NE(options, nullptr);
  options->DefaultKeys();
  EXPECT_EQ(keys->Jump, engine::kKeySpace);
  EXPECT_EQ(Stored("Jump"), -1);
  EXPECT_EQ(engine::input::GetControllerMapping().buttons[engine::kPadA], engine::kKeySpace);
  EXPECT_EQ(engine::input::GetControllerMapping().axisNegative[engine::kPadLeftX],
            engine::kKeyLeftArrow);
}

TEST_F(OptionsTest, StoredKeysThatMakeNoSenseFallBackToTheDefaults) {
  struct Case {
    int stored;
    int expected;
  };
  for (const Case c : {Case{'q', 'q'}, Case{engine::kKeyF12, engine::kKeySpace},
                       Case{-5, engine::kKeySpace}, Case{100000, engine::kKeySpace}}) {
    engine.Preferences().SetInt("bp.key.Jump", c.stored);
    EXPECT_EQ(DefaultValueKeyboard::StoredKey("Jump"), c.expected) << c.stored;
    auto* keys = engine.CreateObject("Keys")->AddComponent<DefaultValueKeyboard>();
    EXPECT_EQ(keys->Jump, c.expected) << c.stored;
  }
}

TEST_F(OptionsTest, LoudnessAndControlsSettingsStepWithinTheirRanges) {
  OpenOptions();
  for (int i = 0; i < 3; ++i) options->Decrease("music");
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kMusicVolume), 70);
  EXPECT_FLOAT_EQ(engine::audio::BusVolume(true), 0.7f);
  EXPECT_FLOAT_EQ(engine::audio::BusVolume(false), 1);
  EXPECT_EQ(options->musicText->text, "70%");
  for (int i = 0; i < 20; ++i) options->Decrease("effects");
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kEffectsVolume), 0);
  EXPECT_FLOAT_EQ(engine::audio::BusVolume(false), 0);
  for (int i = 0; i < 20; ++i) options->Increase("controlsSize");
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kControlsSize), 150);
  for (int i = 0; i < 20; ++i) options->Decrease("controlsOpacity");
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kControlsOpacity), 20);
  options->Increase("nonsense");  // no such setting: nothing stored
  EXPECT_FALSE(engine.Preferences().HasKey("nonsense"));

  // The next scene starts at the stored loudness, its controls at the stored size and opacity.
  engine::audio::SetBusVolume(true, 1);
  ASSERT_TRUE(pack.LoadScene("Playing"));
  engine.StepFrames(100);  // past the start panel, which shows the controls
  EXPECT_FLOAT_EQ(engine::audio::BusVolume(true), 0.7f);
  auto* controls = engine::FindFirst<OnScreenControlsSettings>();
  ASSERT_NE(controls, nullptr);
  ASSERT_FALSE(controls->scaled.empty());
  for (const auto& r : controls->scaled) EXPECT_FLOAT_EQ(r->Owner()->LocalScale().x, 1.5f);
  EXPECT_FLOAT_EQ(controls->group->alpha, 0.2f);

  // A game controller hides them; the first touch brings them back.
  engine::input::ControllerButton(engine::kPadA, true);
  engine.StepFrames(1);
  engine::input::ControllerButton(engine::kPadA, false);
  engine.StepFrames(1);
  EXPECT_TRUE(controls->HiddenForController());
  EXPECT_EQ(controls->group->alpha, 0);
  EXPECT_FALSE(controls->group->blocksRaycasts);
  engine::input::TouchEvent(1, engine::TouchPhase::Began, {640, 100});
  engine.StepFrames(1);
  engine::input::TouchEvent(1, engine::TouchPhase::Ended, {640, 100});
  engine.StepFrames(1);
  EXPECT_FALSE(controls->HiddenForController());
  EXPECT_FLOAT_EQ(controls->group->alpha, 0.2f);
}

TEST_F(OptionsTest, TheResetAsksFirstAndKeepsTheSettings) {
  GlobalValue::LevelPass(7);
  GlobalValue::SavedCoins(999);
  engine.Preferences().SetInt(MenuSettings::kMusicVolume, 40);
  engine.Preferences().SetInt("bp.key.Jump", 'z');
  OpenOptions();
  // Without the question nothing is erased.
  options->ConfirmReset();
  engine.StepFrames(5);
  EXPECT_EQ(GlobalValue::LevelPass(), 7);
  options->AskReset();
  EXPECT_TRUE(options->IsConfirming());
  options->CancelReset();
  EXPECT_FALSE(options->IsConfirming());
  options->ConfirmReset();
  EXPECT_EQ(GlobalValue::LevelPass(), 7);

  options->AskReset();
  options->ConfirmReset();
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(engine.Preferences().GetInt(MenuSettings::kMusicVolume), 40);
  EXPECT_EQ(engine.Preferences().GetInt("bp.key.Jump"), 'z');
  engine.StepFrames(10);  // the menu comes back, on its home screen
  EXPECT_EQ(engine.Scenes().ActiveName(), "MainMenu");
  ASSERT_NE(MainMenuHomeScene::Instance.Get(), nullptr);
  EXPECT_EQ(MainMenuHomeScene::Instance->ScreenName(), "home");

  // Over a running level there is no reset to offer.
  ASSERT_TRUE(pack.LoadScene("Playing"));
  engine.StepFrames(3);
  GlobalValue::LevelPass(3);
  options = engine::FindFirst<OptionsMenu>();
  ASSERT_NE(options, nullptr);
  EXPECT_FALSE(options->allowReset);
  EXPECT_FALSE(options->resetButton->ActiveSelf());
  options->Open();
  options->AskReset();
  options->ConfirmReset();
  EXPECT_EQ(GlobalValue::LevelPass(), 3);
}

TEST_F(OptionsTest, ThePausePanelOpensTheOptionsOverTheStoppedLevel) {
  ASSERT_TRUE(pack.LoadScene("Playing"));
  engine.StepFrames(100);
  ASSERT_NE(MenuManager::Instance.Get(), nullptr);
  MenuManager::Instance->Pause();
  engine.StepFrames(2);
  engine::Button* open = nullptr;
  for (engine::SceneObject* o : engine.AllObjects())
    if (o->Name() == "Options" && o->ActiveInHierarchy() && o->Parent() &&
        o->Parent()->Name() == "Panel")
      open = o->GetComponent<engine::Button>();
  ASSERT_NE(open, nullptr) << "no options button on the pause panel";
  open->Click();
  options = engine::FindFirst<OptionsMenu>();
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->IsOpen());
  // The settings work with the game stopped.
  options->RemapKey("Jump");
  Key('x');
  EXPECT_EQ(DefaultValueKeyboard::Instance->Jump, 'x');
  options->Close();
  EXPECT_FALSE(options->IsOpen());
  EXPECT_EQ(GameManager::Instance->State, GameState::Pause);
}

}  // namespace
}  // namespace game::testing
