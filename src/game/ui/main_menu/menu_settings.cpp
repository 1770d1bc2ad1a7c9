#include "game/ui/main_menu/menu_settings.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "game/core/global_value.h"

namespace game {
namespace {

engine::Prefs& Store() {
  return engine::Engine::Get().Preferences();
}

// Per engine, so that every run (and every test's fresh engine) reads the switches once.
struct SettingsRun {
  bool switchesLoaded = false;
};

}  // namespace

int MenuSettings::Get(const std::string& key, Range range) {
  return std::clamp(Store().GetInt(key, range.byDefault), range.min, range.max);
}

void MenuSettings::Set(const std::string& key, Range range, int value) {
  Store().SetInt(key, std::clamp(value, range.min, range.max));
}

std::string MenuSettings::KeyPref(std::string_view control) {
  return "bp.key." + std::string(control);
}

void MenuSettings::SaveSwitches() {
  Store().SetInt(kIsMusic, GlobalValue::isMusic ? 1 : 0);
  Store().SetInt(kIsSound, GlobalValue::isSound ? 1 : 0);
}

void MenuSettings::LoadSwitches() {
  // Switches never stored keep the run's values.
  if (Store().HasKey(kIsMusic)) GlobalValue::isMusic = Store().GetInt(kIsMusic) != 0;
  if (Store().HasKey(kIsSound)) GlobalValue::isSound = Store().GetInt(kIsSound) != 0;
}

void MenuSettings::ApplyLoudness() {
  engine::audio::SetBusVolume(true, Get(kMusicVolume, kVolumeRange) / 100.0f);
  engine::audio::SetBusVolume(false, Get(kEffectsVolume, kVolumeRange) / 100.0f);
}

void MenuSettings::ApplyAtSceneStart() {
  ApplyLoudness();
  SettingsRun& run = engine::Engine::Get().Service<SettingsRun>();
  if (run.switchesLoaded) return;
  run.switchesLoaded = true;
  LoadSwitches();
  // Only at the start of a run: the window's own full-screen key changes it for the run.
  if (Store().HasKey(kFullScreen)) engine::Screen::SetFullScreen(Store().GetInt(kFullScreen) != 0);
}

}  // namespace game
