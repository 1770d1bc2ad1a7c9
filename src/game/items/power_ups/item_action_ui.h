// The HUD's power-up actions: the god-mode and shield buttons that fire the stored power-ups
// (counts in the store, each with a cool-down), and the stop-time action, which freezes and
// resumes every listener of the scene (enemies, traps, platforms).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/widgets.h"
#include "game/core/interfaces.h"
#include "game/items/power_ups/power_up_types.h"

namespace game {

class ItemActionUI : public engine::Component, public IListener {
 public:
  static inline engine::Ref<ItemActionUI> Instance;

  engine::ObjectRef container;  // the button area, hidden while the player hides
  engine::Ref<engine::Button> godBut;
  engine::Ref<engine::Text> godTxt;
  engine::Ref<engine::Image> godImage;  // cool-down fill
  GodmodeType type = GodmodeType::Kill;
  float damage = 50;
  float timeUse = 10;
  float godCoolDown = 3;
  float godCoolDownCounter = 0;
  engine::Ref<engine::Button> shieldBut;
  engine::Ref<engine::Text> shieldTxt;
  engine::Ref<engine::Image> shieldImage;
  EffectNo effectType = EffectNo::Effect1;
  float shieldTime = 7;
  int shieldHits = 3;
  engine::ObjectRef Shield;  // template carrying Shield
  engine::ObjectRef shieldHitFX;
  float shieldCoolDown = 3;
  float shieldCoolDownCounter = 0;
  engine::Ref<engine::CanvasGroup> canvasGroup;

  static void Describe();
  void OnCreate() override;
  void OnDisable() override;
  void OnUpdate() override;

  // Spends a stored god mode: refused with none stored, during the cool-down, in god mode or
  // while sliding through a tunnel.
  void ActiveGod();
  // Spends a stored shield: refused with none stored, during the cool-down, while a shield is
  // on or while sliding through a tunnel.
  void ActiveShield();
  // Logs "OnTriggerEnter2DIOnStopMovingOn", sends IOnStopMovingOn to every active listener
  // component in scene order, and marks the stop timer active.
  void StopMovingEnemyOn();
  // Sends IOnStopMovingOff the same way and marks the stop timer inactive.
  void StopMovingEnemyOff();
  // A death while time is stopped lets everything move again.
  void IGameOver() override;

 private:
  void ShowCount(engine::Button* button, engine::Text* label, int count, int& shown);
  static void CoolDown(float coolDown, float& counter, engine::Button* button, engine::Image* fill);
  int godShown_ = -1;
  int shieldShown_ = -1;
};

}  // namespace game
