// The look and sound of the place a level is set in (a meadow, a cave). A level carries one
// theme object; on creation it dresses the play scene: the three parallax layers of the
// camera's background get the theme's pictures, the camera clears to its sky colour and the
// sound manager plays its music. A level without one keeps the scene's own background and
// music. Anything the theme leaves empty stays as the scene has it.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace game {

class LevelTheme : public engine::Component {
 public:
  static inline engine::Ref<LevelTheme> Instance;  // the theme of the level being played

  std::string themeName;                      // "Meadow", "Cave": for logs and the state dump
  std::shared_ptr<engine::Sprite> farLayer;   // drawn by the controller's Background
  std::shared_ptr<engine::Sprite> midLayer;   // ... Midground
  std::shared_ptr<engine::Sprite> nearLayer;  // ... Forceground
  bool setSkyColor = false;
  engine::Color skyColor{0.36f, 0.62f, 0.85f, 1};
  std::shared_ptr<engine::AudioClip> music;

  static void Describe();

  void OnCreate() override;
  void OnStart() override;
  void OnRemove() override;

  // Puts the pictures and the sky colour on the scene's background; true when a parallax
  // controller was found.
  bool ApplyBackground() const;

 private:
  void ApplyMusic() const;
};

}  // namespace game
