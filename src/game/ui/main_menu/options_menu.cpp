/*
 * Shows and edits the player's settings, with the preference store as the only copy of the values.
 * Each edit writes the store, applies the change to the running game and calls Refresh, which
 * rebuilds bars and labels from the store. Key remapping spans frames: RemapKey puts a control's
 * name in waiting_, OnUpdate watches for a key, and AssignKey stores it. While waiting_ is empty,
 * OnUpdate handles Escape as a way out instead.
 */
#include "game/ui/main_menu/options_menu.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/core/reset_data.h"
#include "game/input/default_value_keyboard.h"
#include "game/ui/main_menu/menu_settings.h"
#include "game/ui/main_menu/on_screen_controls_settings.h"
#include "game/ui/ui_objects.h"

namespace game {
namespace {

// Ties the name a button passes to Increase or Decrease to its store key and range. The key is a
// pointer to a static string of MenuSettings, so it stays valid for the whole run.
struct Setting {
  const char* name;
  const std::string* key;
  MenuSettings::Range range;
};

// Returns null for an unknown name, which Change takes as nothing to do.
const Setting* FindSetting(const std::string& name) {
  static const Setting settings[] = {
      {"music", &MenuSettings::kMusicVolume, MenuSettings::kVolumeRange},
      {"effects", &MenuSettings::kEffectsVolume, MenuSettings::kVolumeRange},
      {"controlsSize", &MenuSettings::kControlsSize, MenuSettings::kSizeRange},
      {"controlsOpacity", &MenuSettings::kControlsOpacity, MenuSettings::kOpacityRange},
  };
  for (const Setting& s : settings)
    if (name == s.name) return &s;
  return nullptr;
}

// Skips an unset label and text that is already shown, so OnUpdate can call it every frame.
void SetText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.Get(); t && t->text != text) t->SetText(std::move(text));
}

// The bar shows the place within the range while the text shows the value itself. A size of 105 in
// 60 to 150 fills the bar to (105 - 60) / 90 = 0.5 and reads "105%"; an opacity of 20, its
// minimum, shows an empty bar.
void ShowPercent(const engine::Ref<engine::ProgressBar>& bar, const engine::Ref<engine::Text>& text,
                 const std::string& key, MenuSettings::Range range) {
  const int v = MenuSettings::Get(key, range);
  if (engine::ProgressBar* b = bar.Get())
    b->SetValue(static_cast<float>(v - range.min) / static_cast<float>(range.max - range.min));
  SetText(text, std::to_string(v) + "%");
}

// Names the options show for the controls.
const char* ControlLabel(const std::string& control) {
  if (control == "Shooting") return "Shoot";
  if (control == "Cannon") return "Grenade";
  return control.c_str();
}

}  // namespace

// The method names registered here are the strings by which the engine can call them, so renaming
// one means updating whatever refers to it by name.
void OptionsMenu::Describe() {
  engine::Register<OptionsMenu>("OptionsMenu")
      .Base<engine::Component>()
      .Field("panel", &OptionsMenu::panel)
      .Field("musicBar", &OptionsMenu::musicBar)
      .Field("effectsBar", &OptionsMenu::effectsBar)
      .Field("sizeBar", &OptionsMenu::sizeBar)
      .Field("opacityBar", &OptionsMenu::opacityBar)
      .Field("musicText", &OptionsMenu::musicText)
      .Field("effectsText", &OptionsMenu::effectsText)
      .Field("sizeText", &OptionsMenu::sizeText)
      .Field("opacityText", &OptionsMenu::opacityText)
      .Field("fullScreenText", &OptionsMenu::fullScreenText)
      .Field("keyLabels", &OptionsMenu::keyLabels)
      .Field("hintText", &OptionsMenu::hintText)
      .Field("confirmPanel", &OptionsMenu::confirmPanel)
      .Field("allowReset", &OptionsMenu::allowReset)
      .Field("resetButton", &OptionsMenu::resetButton)
      .Field("resetData", &OptionsMenu::resetData)
      .Method("Open", &OptionsMenu::Open)
      .Method("Close", &OptionsMenu::Close)
      .Method("Increase", &OptionsMenu::Increase)
      .Method("Decrease", &OptionsMenu::Decrease)
      .Method("ToggleFullScreen", &OptionsMenu::ToggleFullScreen)
      .Method("RemapKey", &OptionsMenu::RemapKey)
      .Method("DefaultKeys", &OptionsMenu::DefaultKeys)
      .Method("AskReset", &OptionsMenu::AskReset)
      .Method("ConfirmReset", &OptionsMenu::ConfirmReset)
      .Method("CancelReset", &OptionsMenu::CancelReset);
}

// Starts with both panels hidden, whatever state the scene gave them, and shows the reset button
// only if allowReset is set.
void OptionsMenu::OnCreate() {
  if (!resetData) resetData = GetComponent<ResetData>();
  ShowObject(panel, false);
  ShowObject(confirmPanel, false);
  ShowObject(resetButton, allowReset);
}

// Counts as open only if the panel and its parents are active; an unset panel counts as closed.
bool OptionsMenu::IsOpen() const {
  const engine::SceneObject* p = panel.Get();
  return p && p->ActiveInHierarchy();
}

bool OptionsMenu::IsConfirming() const {
  const engine::SceneObject* c = confirmPanel.Get();
  return c && c->ActiveInHierarchy();
}

// Drops any unfinished key wait or reset question, so the screen always opens in its plain state.
void OptionsMenu::Open() {
  SoundManager::Click();
  waiting_.clear();
  ShowObject(confirmPanel, false);
  ShowObject(panel, true);
  Refresh();
}

void OptionsMenu::Close() {
  SoundManager::Click();
  waiting_.clear();
  ShowObject(confirmPanel, false);
  ShowObject(panel, false);
}

void OptionsMenu::Increase(std::string setting) {
  Change(setting, 1);
}

void OptionsMenu::Decrease(std::string setting) {
  Change(setting, -1);
}

// Steps from the clamped stored value, and Set clamps again, so both ends hold: music at 100 plus
// 10 is stored as 100, and size at 60 minus 10 stays 60. The store must be written first, because
// ApplyLoudness and ApplyAll read their values from it.
void OptionsMenu::Change(const std::string& name, int direction) {
  const Setting* s = FindSetting(name);
  if (!s) return;
  MenuSettings::Set(*s->key, s->range,
                    MenuSettings::Get(*s->key, s->range) + direction * s->range.step);
  MenuSettings::ApplyLoudness();
  OnScreenControlsSettings::ApplyAll();
  // The click is heard at the new loudness.
  SoundManager::Click();
  Refresh();
}

// Takes the new state from the window rather than the store, since the two can differ after the
// window's own key was used.
void OptionsMenu::ToggleFullScreen() {
  const bool on = !engine::Screen::FullScreen();
  engine::Screen::SetFullScreen(on);
  engine::Engine::Get().Preferences().SetInt(MenuSettings::kFullScreen, on ? 1 : 0);
  SoundManager::Click();
  Refresh();
}

// A control whose stored key is kKeyNone does not start a wait; waiting_ is left empty, which also
// ends an earlier wait.
void OptionsMenu::RemapKey(std::string control) {
  SoundManager::Click();
  waiting_ = DefaultValueKeyboard::StoredKey(control) == engine::kKeyNone ? "" : control;
  Refresh();
}

// Gives the key to the waiting control and hands that control's old key to whichever other control
// had the new one. With Left on A and Jump on Space, pressing Space for Left stores A for Jump,
// then Space for Left. Pressing the key it already has stores nothing.
void OptionsMenu::AssignKey(int code) {
  // Copied before the clear, which would empty the name. The clear comes before Refresh so the
  // label shows the new key, not "...".
  const std::string control = waiting_;
  waiting_.clear();
  const int old = DefaultValueKeyboard::StoredKey(control);
  if (code != old) {
    for (const DefaultValueKeyboard::Slot& s : DefaultValueKeyboard::Slots())
      if (s.control != control && DefaultValueKeyboard::StoredKey(s.control) == code)
        DefaultValueKeyboard::StoreKey(s.control, old);
    DefaultValueKeyboard::StoreKey(control, code);
  }
  // The running keyboard component, if there is one, has to read the store again after the change.
  if (DefaultValueKeyboard* keys = DefaultValueKeyboard::Instance.Get()) keys->ReadStoredKeys();
  SoundManager::Click();
  Refresh();
}

void OptionsMenu::DefaultKeys() {
  waiting_.clear();
  DefaultValueKeyboard::ClearStoredKeys();
  if (DefaultValueKeyboard* keys = DefaultValueKeyboard::Instance.Get()) keys->ReadStoredKeys();
  SoundManager::Click();
  Refresh();
}

// Ends a key wait before asking, so the next Escape answers the question instead of cancelling the
// wait.
void OptionsMenu::AskReset() {
  SoundManager::Click();
  if (!allowReset) return;
  waiting_.clear();
  ShowObject(confirmPanel, true);
  Refresh();
}

void OptionsMenu::CancelReset() {
  SoundManager::Click();
  ShowObject(confirmPanel, false);
}

// Hides the question before the reset runs, so a second call finds IsConfirming false and returns.
void OptionsMenu::ConfirmReset() {
  // Only from the question: a stray call without it erases nothing.
  if (!IsConfirming()) return;
  ShowObject(confirmPanel, false);
  // A fresh start opens on the home screen, not on the map of the last level played.
  GlobalValue::levelPlaying = -1;
  if (ResetData* r = resetData.Get()) r->ResetGame();
}

// Does nothing while the panel is hidden, so keys pressed during play neither close it nor reach a
// remap.
void OptionsMenu::OnUpdate() {
  if (!IsOpen()) return;
  // The window's own key may switch full screen while the options are open.
  SetText(fullScreenText, engine::Screen::FullScreen() ? "On" : "Off");
  if (waiting_.empty()) {
    // Escape closes the question first, then the options.
    if (engine::input::KeyboardKeyDown() != engine::kKeyEscape) return;
    if (IsConfirming())
      CancelReset();
    else
      Close();
    return;
  }
  const int code = engine::input::KeyboardKeyDown();
  if (code == engine::kKeyNone) return;
  // For the pause control Escape is not a cancel but a candidate key, and goes on to the
  // Assignable check like any other.
  if (code == engine::kKeyEscape && waiting_ != "Pause") {
    waiting_.clear();
    SoundManager::Click();
    Refresh();
    return;
  }
  // A key that is not assignable is ignored and the wait goes on.
  if (DefaultValueKeyboard::Assignable(code)) AssignKey(code);
}

// Safe to call after any change, as it only reads state and writes widgets. Slots and labels are
// paired by index, and the loop stops at the shorter list. The waiting control's label ends in
// "...", the others in their stored key's name.
void OptionsMenu::Refresh() {
  ShowPercent(musicBar, musicText, MenuSettings::kMusicVolume, MenuSettings::kVolumeRange);
  ShowPercent(effectsBar, effectsText, MenuSettings::kEffectsVolume, MenuSettings::kVolumeRange);
  ShowPercent(sizeBar, sizeText, MenuSettings::kControlsSize, MenuSettings::kSizeRange);
  ShowPercent(opacityBar, opacityText, MenuSettings::kControlsOpacity, MenuSettings::kOpacityRange);
  SetText(fullScreenText, engine::Screen::FullScreen() ? "On" : "Off");
  const auto& slots = DefaultValueKeyboard::Slots();
  for (size_t i = 0; i < slots.size() && i < keyLabels.size(); ++i) {
    const std::string control = slots[i].control;
    SetText(keyLabels[i],
            std::string(ControlLabel(control)) + ": " +
                (waiting_ == control
                     ? std::string("...")
                     : engine::input::KeyName(DefaultValueKeyboard::StoredKey(control))));
  }
  if (!waiting_.empty())
    SetText(hintText, std::string("Press a key for ") + ControlLabel(waiting_) +
                          (waiting_ == "Pause" ? "" : " (Esc cancels)"));
  else
    SetText(hintText, "Tap a control to change its key");
}

}  // namespace game
