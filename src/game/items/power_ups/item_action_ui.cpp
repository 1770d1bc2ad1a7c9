/*
 * Runs the HUD buttons that spend stored god modes and shields, and the action that stops and
 * resumes the scene's listeners. OnUpdate brings the counts, cool-downs and visibility up to date
 * each frame. ActiveGod and ActiveShield test the store and the same cool-down counters again
 * before they spend anything. The stored counts live in GlobalValue, so a change made elsewhere,
 * such as by a god-mode pick-up, shows at the next update.
 */
#include "game/items/power_ups/item_action_ui.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/player_queries.h"
#include "game/items/power_ups/shield.h"
#include "game/items/power_ups/white_flash.h"
#include "game/player/player.h"

namespace game {

void ItemActionUI::Describe() {
  DescribePowerUpTypes();
  engine::Register<ItemActionUI>("ItemActionUI")
      .Base<engine::Component>()
      .Field("container", &ItemActionUI::container)
      .Field("godBut", &ItemActionUI::godBut)
      .Field("godTxt", &ItemActionUI::godTxt)
      .Field("godImage", &ItemActionUI::godImage)
      .Field("type", &ItemActionUI::type)
      .Field("damage", &ItemActionUI::damage)
      .Field("timeUse", &ItemActionUI::timeUse)
      .Field("godCoolDown", &ItemActionUI::godCoolDown)
      .Field("godCoolDownCounter", &ItemActionUI::godCoolDownCounter)
      .Field("shieldBut", &ItemActionUI::shieldBut)
      .Field("shieldTxt", &ItemActionUI::shieldTxt)
      .Field("shieldImage", &ItemActionUI::shieldImage)
      .Field("effectType", &ItemActionUI::effectType)
      .Field("shieldTime", &ItemActionUI::shieldTime)
      .Field("shieldHits", &ItemActionUI::shieldHits)
      .Field("Shield", &ItemActionUI::Shield)
      .Field("shieldHitFX", &ItemActionUI::shieldHitFX)
      .Field("shieldCoolDown", &ItemActionUI::shieldCoolDown)
      .Field("shieldCoolDownCounter", &ItemActionUI::shieldCoolDownCounter)
      .Field("canvasGroup", &ItemActionUI::canvasGroup)
      .Method("ActiveGod", &ItemActionUI::ActiveGod)
      .Method("ActiveShield", &ItemActionUI::ActiveShield)
      .Method("StopMovingEnemyOn", &ItemActionUI::StopMovingEnemyOn)
      .Method("StopMovingEnemyOff", &ItemActionUI::StopMovingEnemyOff);
}

void ItemActionUI::OnCreate() {
  Instance = this;
}

void ItemActionUI::OnDisable() {
  // The check keeps an older HUD that is switched off late from clearing the reference to a newer
  // one.
  if (Instance.Get() == this) Instance = nullptr;
}

// The caller's `shown` holds the last count displayed. It starts at -1, which no real count
// equals, so the first update sets the button and label even for a count of 0.
void ItemActionUI::ShowCount(engine::Button* button, engine::Text* label, int count, int& shown) {
  if (count == shown) return;  // labels change only with the counts
  shown = count;
  if (button) button->Owner()->SetActive(count > 0);
  if (label) label->SetText(std::to_string(count));
}

void ItemActionUI::CoolDown(float coolDown, float& counter, engine::Button* button,
                            engine::Image* fill) {
  // The counter runs on below zero; readers test it against 0, and the fill is clamped for the
  // same reason.
  counter -= engine::time::Delta();
  if (fill) {
    // The fill grows as the wait runs out: with a cool-down of 3 and 1.5 s left it is 0.5. A
    // cool-down of 0 shows a full image and avoids dividing by zero.
    const float f = coolDown > 0 ? (coolDown - counter) / coolDown : 1.0f;
    fill->SetFillAmount(std::min(1.0f, std::max(0.0f, f)));
  }
  if (button) button->interactable = counter <= 0;
}

void ItemActionUI::OnUpdate() {
  const Player* p = CurrentPlayer();
  if (engine::SceneObject* c = container.Get()) {
    // With no player the buttons stay visible; only a player who is hidden takes them away.
    const bool show = !(p && IsHidden(*p));
    if (c->ActiveSelf() != show) c->SetActive(show);
  }
  ShowCount(godBut.Get(), godTxt.Get(), GlobalValue::storeGod(), godShown_);
  ShowCount(shieldBut.Get(), shieldTxt.Get(), GlobalValue::storeShield(), shieldShown_);
  CoolDown(godCoolDown, godCoolDownCounter, godBut.Get(), godImage.Get());
  CoolDown(shieldCoolDown, shieldCoolDownCounter, shieldBut.Get(), shieldImage.Get());
  if (engine::CanvasGroup* g = canvasGroup.Get()) {
    // The player's actions block the whole group, on top of each button's own cool-down, while a
    // dialogue only makes it transparent.
    g->interactable = !(p && p->isUsingActions());
    const GameManager* gm = GameManager::Instance.Get();
    g->alpha = gm && gm->isInDialogue ? 0.0f : 1.0f;
  }
}

void ItemActionUI::ActiveGod() {
  Player* p = CurrentPlayer();
  // A press with nothing stored or during the cool-down would hand out a free god mode.
  if (!p || GlobalValue::storeGod() <= 0 || godCoolDownCounter > 0) return;
  // These refusals come before the store is touched, so a press that cannot work costs neither a
  // god mode nor a cool-down.
  if (p->GodMode || p->isSlidingInTurnel) return;
  GlobalValue::storeGod(GlobalValue::storeGod() - 1);
  godCoolDownCounter = godCoolDown;
  p->InitGodmode(static_cast<int>(type), timeUse, damage);
  StartRoutine(WhiteFlash());
}

void ItemActionUI::ActiveShield() {
  const Player* p = CurrentPlayer();
  if (GlobalValue::storeShield() <= 0 || shieldCoolDownCounter > 0) return;
  // The member named Shield hides the class of that name in here, hence the game:: prefix on the
  // class and the bare name for the template passed to Spawn.
  if (game::Shield::Exists() || (p && p->isSlidingInTurnel)) return;
  GlobalValue::storeShield(GlobalValue::storeShield() - 1);
  shieldCoolDownCounter = shieldCoolDown;
  game::Shield::Spawn(Shield, *Owner(), shieldTime, shieldHits, shieldHitFX,
                      EffectNumber(effectType));
}

void ItemActionUI::StopMovingEnemyOn() {
  engine::log::Info("OnTriggerEnter2DIOnStopMovingOn");
  // The listeners are told first and the GameManager's stop timer is marked afterwards; without a
  // GameManager the listeners still freeze.
  for (IListener* l : engine::Engine::Get().FindAll<IListener>()) l->IOnStopMovingOn();
  if (GameManager* gm = GameManager::Instance.Get()) gm->ActiveStopTimer(true);
}

void ItemActionUI::StopMovingEnemyOff() {
  for (IListener* l : engine::Engine::Get().FindAll<IListener>()) l->IOnStopMovingOff();
  if (GameManager* gm = GameManager::Instance.Get()) gm->ActiveStopTimer(false);
}

void ItemActionUI::IGameOver() {
  GameManager* gm = GameManager::Instance.Get();
  // Without this test every death would send IOnStopMovingOff to listeners that had never been
  // stopped.
  if (gm && gm->isStopTimerActivating) StopMovingEnemyOff();
}

}  // namespace game
