// The base of interactive zones (dialogue zones, talking characters): notices the player within
// 1.5 units, shows a prompt, and activates on the first approach and on the Up control.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class ButtonActivated : public engine::Component {
 public:
  static void Describe();
  static constexpr float kReach = 1.5f;  // world units around the object

  bool AutoActiveFirstTime = true;
  bool AlwaysShowPrompt = true;
  bool ShowPromptWhenColliding = true;
  engine::ObjectRef chatIcon;
  engine::ObjectRef chatGuideObj;
  bool isPlayerInZone = false;
  std::shared_ptr<engine::AudioClip> soundBegin;

  // Whether an activation shows the prompt again (base: only when there is no icon).
  virtual bool CanShowPrompt();
  // Shows the prompt when asked to and listens to the Up control.
  void OnEnable() override;
  // Looks for the player within reach; the first approach may activate the zone.
  void OnUpdate() override;
  // What the zone does when activated (base: nothing).
  virtual void TriggerButtonAction() {}
  // Activates the prompt icon.
  virtual void ShowPrompt();
  // Waits 0.3 scaled seconds, then deactivates the prompt icon (start with StartRoutine).
  virtual engine::Routine HidePrompt();
  void OnDisable() override;

  // The zone's reaction: its action, its sound, then the prompt again when allowed.
  void Activate();

 private:
  void OnUpButton();
};

}  // namespace game
