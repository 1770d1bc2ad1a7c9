// The boss bar of the HUD: the boss's portrait and a fill scaled to its health; hidden until a
// boss fight starts and once the boss's health is gone.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/sprite.h"

namespace engine {
class Image;
class CanvasGroup;
}  // namespace engine

namespace game {

class BossHealthbar : public engine::Component {
 public:
  static inline engine::Ref<BossHealthbar> Instance;

  engine::Ref<engine::Image> bossIcon;
  engine::ObjectRef forceGroundSprite;  // the fill, scaled in x
  float maxHealth = 0;
  engine::Ref<engine::CanvasGroup> canvasG;  // alpha shows or hides the whole bar

  void OnCreate() override;
  void OnRemove() override;

  // Shows the bar full with `icon`, for a boss of `maxHealth`.
  void Init(std::shared_ptr<engine::Sprite> icon, int maxHealth);
  // The fill follows `current` of the maximum; at 0 the bar hides. Nothing without a bar.
  static void UpdateHealth(int current);
  // The fill's share of the bar (0..1) and whether the bar shows (for the HUD and the tests).
  float FillRatio() const;
  bool Shown() const;

  static void Describe();

 private:
  void SetAlpha(float a);
};

}  // namespace game
