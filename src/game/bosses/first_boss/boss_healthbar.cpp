/*
 * Drives the boss bar through one shared instance, which the latest created bar takes over. Init
 * sets the portrait and the maximum, then passes the full health through the same update used for
 * later changes. That update scales the fill and sets the bar's visibility.
 */
#include "game/bosses/first_boss/boss_healthbar.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/ui/widgets.h"

namespace game {

void BossHealthbar::OnCreate() {
  Instance = this;
  SetAlpha(0);
}

void BossHealthbar::OnRemove() {
  // A newer bar may already have taken the slot, and removing the old one must not clear it.
  if (Instance.Get() == this) Instance = nullptr;
}

void BossHealthbar::SetAlpha(float a) {
  if (engine::CanvasGroup* g = canvasG.Get()) g->alpha = a;
}

void BossHealthbar::Init(std::shared_ptr<engine::Sprite> icon, int max) {
  if (engine::Image* img = bossIcon.Get(); img && icon) img->sprite = std::move(icon);
  // Must be set before UpdateHealth, which divides by it: 30 of 120 scales the fill to 0.25.
  maxHealth = static_cast<float>(max);
  UpdateHealth(max);
  SetAlpha(1);
}

void BossHealthbar::UpdateHealth(int current) {
  BossHealthbar* bar = Instance.Get();
  if (!bar) return;
  // A boss of no health shows an empty bar rather than dividing by zero.
  float ratio = bar->maxHealth > 0 ? static_cast<float>(current) / bar->maxHealth : 0.0f;
  if (ratio < 0) ratio = 0;
  if (engine::SceneObject* fill = bar->forceGroundSprite.Get()) fill->SetLocalScale({ratio, 1, 1});
  bar->SetAlpha(ratio > 0 ? 1.0f : 0.0f);
}

float BossHealthbar::FillRatio() const {
  const engine::SceneObject* fill = forceGroundSprite.Get();
  return fill ? fill->LocalScale().x : 0.0f;
}

bool BossHealthbar::Shown() const {
  const engine::CanvasGroup* g = canvasG.Get();
  return g && g->alpha > 0;
}

void BossHealthbar::Describe() {
  engine::Register<BossHealthbar>("BossHealthbar")
      .Base<engine::Component>()
      .Field("bossIcon", &BossHealthbar::bossIcon)
      .Field("forceGroundSprite", &BossHealthbar::forceGroundSprite)
      .Field("maxHealth", &BossHealthbar::maxHealth)
      .Field("canvasG", &BossHealthbar::canvasG);
}

}  // namespace game
