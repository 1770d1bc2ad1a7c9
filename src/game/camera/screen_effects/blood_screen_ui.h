// A full-screen red panel flashed when the player is hurt: call
// `if (auto* b = BloodScreenUI::instance.Get()) b->Work();`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/widgets.h"

namespace game {

class BloodScreenUI : public engine::Component {
 public:
  static inline engine::Ref<BloodScreenUI> instance;
  engine::Ref<engine::CanvasGroup> group;  // own object's when unset

  static void Describe();

  // Shows the panel at full strength and fades it out over 1 s, restarting a running flash.
  void Work();

  BloodScreenUI() = default;
  // A copy has no flash of its own running.
  BloodScreenUI(const BloodScreenUI& o) : Component(o), group(o.group) {}
  void OnStart() override;
  void OnRemove() override;

 private:
  engine::RoutineHandle fade_;
};

}  // namespace game
