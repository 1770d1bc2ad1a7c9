// The player's settings: music and sound switches, loudness, full screen, the on-screen
// controls' size and opacity and the keyboard keys. They live in the preference store under
// keys of their own ("bp." ...), apart from the progress keys, and survive a progress reset.
#pragma once

#include <string>
#include <string_view>

namespace game {

class MenuSettings {
 public:
  static inline const std::string kPrefix = "bp.";
  static inline const std::string kIsMusic = "bp.isMusic";
  static inline const std::string kIsSound = "bp.isSound";
  static inline const std::string kMusicVolume = "bp.musicVolume";      // percent
  static inline const std::string kEffectsVolume = "bp.effectsVolume";  // percent
  static inline const std::string kFullScreen = "bp.fullScreen";
  static inline const std::string kControlsSize = "bp.controlsSize";        // percent
  static inline const std::string kControlsOpacity = "bp.controlsOpacity";  // percent

  struct Range {
    int min, max, step, byDefault;
  };
  static constexpr Range kVolumeRange{0, 100, 10, 100};
  static constexpr Range kSizeRange{60, 150, 10, 100};
  static constexpr Range kOpacityRange{20, 100, 10, 100};

  // A stored percentage, clamped to its range (a damaged or hand-edited store stays usable).
  static int Get(const std::string& key, Range range);
  static void Set(const std::string& key, Range range, int value);

  static bool IsSettingKey(std::string_view key) { return key.starts_with(kPrefix); }
  // "bp.key." + the control's name ("Left", "Jump", ...).
  static std::string KeyPref(std::string_view control);

  // The menus' music and sound switches (GlobalValue::isMusic / isSound) to and from the store.
  static void SaveSwitches();
  static void LoadSwitches();
  // Loudness of both buses from the store.
  static void ApplyLoudness();
  // Every scene's start: the loudness; once per run also the switches and full screen.
  static void ApplyAtSceneStart();
};

}  // namespace game
