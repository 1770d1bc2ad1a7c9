/*
 * Searches for the player on each update and triggers the zone by two routes that meet in
 * Activate(): the first time the player is found, and an Up press while the player is in reach.
 * OnEnable and OnDisable pair the subscription to the shared Up control, with this object as its
 * key. Derived zones supply the action and may override how the prompt behaves.
 */
#include "game/input/button_activated.h"

#include "engine/core/fields.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/player_queries.h"
#include "game/input/controller_input.h"

namespace game {

bool ButtonActivated::CanShowPrompt() {
  return !chatIcon;
}

void ButtonActivated::OnEnable() {
  if (AlwaysShowPrompt) ShowPrompt();
  // Through a handle: a zone removed without being disabled is never called.
  engine::Ref<ButtonActivated> self = this;
  ControllerInput::pressUpButton.Subscribe(this, [self] {
    if (ButtonActivated* z = self.Get()) z->OnUpButton();
  });
}

void ButtonActivated::OnDisable() {
  ControllerInput::pressUpButton.Unsubscribe(this);
}

void ButtonActivated::OnUpdate() {
  const int playerLayer = Layers().player;
  bool hit = false;
  // A negative index cannot be made into a mask bit, so the search is skipped and the zone counts
  // as empty.
  if (playerLayer >= 0) {
    const engine::Vec3 p = Owner()->Position();
    // Zero direction and distance turn the cast into an overlap test: a player collider whose
    // nearest point is 1.4 units away is found, one at 1.6 is not.
    hit = static_cast<bool>(engine::physics::CircleCast({p.x, p.y}, kReach, {0, 0}, 0,
                                                        engine::LayerMask::Bit(playerLayer)));
  }
  // Kept for OnUpButton, which does no search of its own and relies on the result of the latest
  // update.
  isPlayerInZone = hit;
  if (hit && AutoActiveFirstTime) {
    // Cleared before the call, so the automatic activation happens once even if the action leads
    // to another update.
    AutoActiveFirstTime = false;
    Activate();
  }
  if (engine::SceneObject* guide = chatGuideObj.Get()) {
    engine::SceneObject* icon = chatIcon.Get();
    // The guide needs both a player in reach and an icon that is really visible, so hiding the
    // icon or one of its parents hides the guide too.
    const bool show = isPlayerInZone && icon && icon->ActiveInHierarchy();
    if (guide->ActiveSelf() != show) guide->SetActive(show);
  }
}

void ButtonActivated::Activate() {
  TriggerButtonAction();
  SoundManager::PlaySfx(soundBegin);
  // The base CanShowPrompt() is true only without an icon, when the base ShowPrompt() has nothing
  // to activate; the prompt returns here through overrides.
  if (CanShowPrompt() && ShowPromptWhenColliding) ShowPrompt();
}

void ButtonActivated::ShowPrompt() {
  if (engine::SceneObject* icon = chatIcon.Get()) icon->SetActive(true);
}

engine::Routine ButtonActivated::HidePrompt() {
  co_await engine::WaitForSeconds(0.3f);
  // The icon is looked up after the wait, because it may have been removed in the meantime.
  if (engine::SceneObject* icon = chatIcon.Get()) icon->SetActive(false);
}

void ButtonActivated::OnUpButton() {
  if (isPlayerInZone) Activate();
}

void ButtonActivated::Describe() {
  engine::Register<ButtonActivated>("ButtonActivated")
      .Base<engine::Component>()
      .Field("AutoActiveFirstTime", &ButtonActivated::AutoActiveFirstTime)
      .Field("AlwaysShowPrompt", &ButtonActivated::AlwaysShowPrompt)
      .Field("ShowPromptWhenColliding", &ButtonActivated::ShowPromptWhenColliding)
      .Field("chatIcon", &ButtonActivated::chatIcon)
      .Field("chatGuideObj", &ButtonActivated::chatGuideObj)
      .Field("soundBegin", &ButtonActivated::soundBegin)
      .Method("TriggerButtonAction", &ButtonActivated::TriggerButtonAction)
      .Method("ShowPrompt", &ButtonActivated::ShowPrompt)
      .Method("Activate", &ButtonActivated::Activate);
}

}  // namespace game
