/*
 * Keeps a button and its label in step with the stored shield count and spends that count on
 * shields. The count lives in GlobalValue, not here, so OnUpdate polls it and notices changes made
 * elsewhere.
 */
#include "game/items/power_ups/shield_ui.h"

#include <string>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/items/power_ups/shield.h"

namespace game {

void ShieldUI::Describe() {
  engine::Register<ShieldUI>("ShieldUI")
      .Base<engine::Component>()
      .Field("button", &ShieldUI::button)
      .Field("shield", &ShieldUI::shield)
      .Field("amountTxt", &ShieldUI::amountTxt)
      .Field("time", &ShieldUI::time)
      .Field("hits", &ShieldUI::hits)
      .Field("hitFX", &ShieldUI::hitFX)
      .Method("UseShield", &ShieldUI::UseShield);
}

int ShieldUI::amount() const {
  return GlobalValue::shieldBullet();
}

void ShieldUI::amount(int v) {
  GlobalValue::shieldBullet(v);
}

void ShieldUI::OnStart() {
  OnUpdate();
}

void ShieldUI::OnUpdate() {
  const int n = amount();
  // shown_ starts at -1, so the first pass writes the label and sets the button even for a count
  // of 0.
  if (n == shown_) return;  // the label changes only with the count
  shown_ = n;
  if (engine::Text* t = amountTxt.Get()) t->SetText(std::to_string(n));
  if (engine::SceneObject* b = button.Get()) b->SetActive(n > 0);
}

void ShieldUI::AddAmount(int x, float t, int h, bool isUseNow, engine::ObjectRef fx) {
  // One set of values serves the whole store: shields stored earlier also take the new time, hits
  // and effect.
  time = t;
  hits = h;
  hitFX = fx;
  amount(amount() + x);
  if (isUseNow) UseShield();
}

void ShieldUI::UseShield() {
  const GameManager* gm = GameManager::Instance.Get();
  // Exists covers a shield whose OnStart has not yet raised isUsingShield; without it two quick
  // presses could spend two.
  if (amount() <= 0 || (gm && gm->isUsingShield) || Shield::Exists() || !shield) return;
  amount(amount() - 1);
  Shield::Spawn(shield, *Owner(), time, hits, hitFX, 1);
}

}  // namespace game
