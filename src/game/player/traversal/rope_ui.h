// The on-screen rope button: shown and clickable exactly while a zip line is within reach.
// It lives beside the button widget (never on it: hiding the widget would stop this update).
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/button.h"
#include "game/core/interfaces.h"
#include "game/player/traversal/rope_catcher.h"

namespace game {

class RopeUI : public engine::Component, public IRopeControl {
 public:
  static void Describe();
  static inline engine::Ref<RopeUI> instance;
  engine::Ref<RopeCatcher> CurrentRope;  // the zip line within reach
  engine::ObjectRef button;              // the widget's object, shown while a rope is in reach
  engine::Ref<engine::Button> but;       // its button (found on `button` when enabled)

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  // Catches the rope within reach; logs "No ROPE" with none.
  void Click() override;
  // Stops the ride of the current rope.
  void ExitRope();
  bool HasCurrentRope() const override { return static_cast<bool>(CurrentRope); }

 private:
  void Show(bool show);
};

}  // namespace game
