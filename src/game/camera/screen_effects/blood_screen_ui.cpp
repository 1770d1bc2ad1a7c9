/*
 * Keeps the hurt panel's canvas group at alpha 0 between flashes; each Work call jumps it to 1 and
 * leaves the fall back to 0 to an MMFade routine.
 */
#include "game/camera/screen_effects/blood_screen_ui.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "game/util/mm_fade.h"

namespace game {

void BloodScreenUI::Describe() {
  engine::Register<BloodScreenUI>("BloodScreenUI")
      .Base<engine::Component>()
      .Field("group", &BloodScreenUI::group)
      .Method("Work", &BloodScreenUI::Work);
}

void BloodScreenUI::OnStart() {
  instance = this;
  if (!group) group = GetComponent<engine::CanvasGroup>();
  if (engine::CanvasGroup* g = group.Get()) g->alpha = 0;
}

void BloodScreenUI::OnRemove() {
  // Another panel may have started since and taken `instance`, so only its holder clears it.
  if (instance.Get() == this) instance = nullptr;
}

void BloodScreenUI::Work() {
  engine::CanvasGroup* g = group.Get();
  if (!g) return;
  g->alpha = 1;
  StopRoutine(fade_);
  fade_ = StartRoutine(MMFade::FadeCanvasGroup(g, 1, 0));
}

}  // namespace game
