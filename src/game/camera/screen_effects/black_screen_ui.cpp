/*
 * Fades a UI group in or out by setting its starting alpha and handing the rest to a fade routine.
 * The latest started panel becomes the shared instance, and references left unset are filled from
 * its own object.
 */
#include "game/camera/screen_effects/black_screen_ui.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "game/util/mm_fade.h"

namespace game {

void BlackScreenUI::Describe() {
  engine::Register<BlackScreenUI>("BlackScreenUI")
      .Base<engine::Component>()
      .Field("group", &BlackScreenUI::group)
      .Field("image", &BlackScreenUI::image)
      .Method("Show", static_cast<void (BlackScreenUI::*)(float)>(&BlackScreenUI::Show))
      .Method("Hide", &BlackScreenUI::Hide);
}

void BlackScreenUI::OnStart() {
  instance = this;
  if (!group) group = GetComponent<engine::CanvasGroup>();
  if (!image) image = GetComponent<engine::Image>();
}

void BlackScreenUI::OnRemove() {
  if (instance.Get() == this) instance = nullptr;
}

void BlackScreenUI::Show(float timer, engine::Color color) {
  if (engine::Image* i = image.Get()) i->color = color;
  engine::CanvasGroup* g = group.Get();
  if (!g) return;
  // Starting from a fixed alpha makes each fade run its full range, even if an earlier one left
  // the panel half visible.
  g->alpha = 0;
  StartRoutine(MMFade::FadeCanvasGroup(g, timer, 1));
}

void BlackScreenUI::Show(float timer) {
  Show(timer, engine::Color::Black());
}

void BlackScreenUI::Hide(float timer) {
  engine::CanvasGroup* g = group.Get();
  if (!g) return;
  g->alpha = 1;
  StartRoutine(MMFade::FadeCanvasGroup(g, timer, 0));
}

}  // namespace game
