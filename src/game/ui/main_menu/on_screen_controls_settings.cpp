/*
 * Turns the stored size and opacity into a scale on the listed rectangles and an alpha on one
 * canvas group. Apply reads the store and keeps the opacity in opacity_; OnUpdate then combines it
 * with the last input device to write the alpha. After a stored value changes, ApplyAll must run,
 * since OnUpdate never reads the store.
 */
#include "game/ui/main_menu/on_screen_controls_settings.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/ui/main_menu/menu_settings.h"

namespace game {

void OnScreenControlsSettings::Describe() {
  engine::Register<OnScreenControlsSettings>("OnScreenControlsSettings")
      .Base<engine::Component>()
      .Field("scaled", &OnScreenControlsSettings::scaled)
      .Field("group", &OnScreenControlsSettings::group)
      .Method("Apply", &OnScreenControlsSettings::Apply);
}

void OnScreenControlsSettings::OnCreate() {
  if (!group) group = GetComponent<engine::CanvasGroup>();
  Apply();
}

// Percentages become factors: a stored size of 80 gives a scale of 0.8 on x and y.
void OnScreenControlsSettings::Apply() {
  const float size =
      MenuSettings::Get(MenuSettings::kControlsSize, MenuSettings::kSizeRange) / 100.0f;
  opacity_ =
      MenuSettings::Get(MenuSettings::kControlsOpacity, MenuSettings::kOpacityRange) / 100.0f;
  for (const auto& r : scaled)
    if (engine::RectTransform* rt = r.Get()) rt->Owner()->SetLocalScale({size, size, 1});
  // Writes the new opacity to the group at once instead of at the next frame.
  OnUpdate();
}

void OnScreenControlsSettings::ApplyAll() {
  for (OnScreenControlsSettings* s : engine::FindAll<OnScreenControlsSettings>()) s->Apply();
}

void OnScreenControlsSettings::OnUpdate() {
  switch (engine::input::LastDevice()) {
    case engine::InputDevice::Controller:
      hiddenForController_ = true;
      break;
    case engine::InputDevice::Touch:
    case engine::InputDevice::Mouse:
      hiddenForController_ = false;
      break;
    // Other devices leave the controls as they were, shown or hidden.
    default:
      break;
  }
  engine::CanvasGroup* g = group.Get();
  if (!g) return;
  g->alpha = hiddenForController_ ? 0 : opacity_;
  // Hidden controls let touches through, so the first touch shows them again.
  g->blocksRaycasts = !hiddenForController_;
}

}  // namespace game
