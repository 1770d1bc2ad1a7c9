// A full-screen panel (a UI group with one image) faded in and out for transitions: doors,
// boss entrances, power-up flashes. Put it on a screen canvas; reached through `instance`.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/ui/widgets.h"

namespace game {

class BlackScreenUI : public engine::Component {
 public:
  static inline engine::Ref<BlackScreenUI> instance;
  engine::Ref<engine::CanvasGroup> group;  // own object's when unset
  engine::Ref<engine::Image> image;        // own object's when unset

  static void Describe();

  // The panel takes `color` and fades in over `timer` seconds (from alpha 0).
  void Show(float timer, engine::Color color);
  // The same in black.
  void Show(float timer);
  // Fades out over `timer` seconds (from alpha 1). Calls do not cancel one another.
  void Hide(float timer);

  void OnStart() override;
  void OnRemove() override;
};

}  // namespace game
