/*
 * Drives a sprite's alpha up, level and down again in one routine. Work stores the settings in the
 * fields and restarts Fade, which reads them from there as it runs and writes to the sprite
 * through SetShown and SetAlpha. Without an image those writes do nothing, though the routine
 * still runs its course.
 */
#include "game/camera/screen_effects/fade_in_out_effect.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace game {

void FadeInOutEffect::Describe() {
  engine::Register<FadeInOutEffect>("FadeInOutEffect")
      .Base<engine::Component>()
      .Field("image", &FadeInOutEffect::image)
      .Field("timeShow", &FadeInOutEffect::timeShow)
      .Field("timeHold", &FadeInOutEffect::timeHold)
      .Field("timeHide", &FadeInOutEffect::timeHide)
      .Field("color", &FadeInOutEffect::color);
}

void FadeInOutEffect::OnCreate() {
  Instance = this;
  SetShown(false);
}

void FadeInOutEffect::OnRemove() {
  if (Instance.Get() == this) Instance = nullptr;
}

void FadeInOutEffect::SetShown(bool shown) {
  engine::SpriteRenderer* sr = image.Get();
  if (!sr) return;
  // Hiding this component's own object would stop the fade itself.
  if (sr->Owner() == Owner())
    sr->SetEnabled(shown);
  else
    sr->Owner()->SetActive(shown);
}

void FadeInOutEffect::SetAlpha(float a) {
  if (engine::SpriteRenderer* sr = image.Get()) sr->color = {color.r, color.g, color.b, a};
}

void FadeInOutEffect::Work(engine::Color c, float show, float hold, float hide, bool overPlayer) {
  if (engine::SpriteRenderer* sr = image.Get(); sr && overPlayer) {
    sr->sortingLayer = "Front";
    sr->sortingOrder = -10;
  }
  color = c;
  timeShow = show;
  timeHold = hold;
  timeHide = hide;
  // The old routine has to stop first: both would write the alpha, and the old one would hide the
  // sprite in the middle of the new fade.
  StopRoutine(fade_);
  fade_ = StartRoutine(Fade());
}

engine::Routine FadeInOutEffect::Fade() {
  SetShown(true);
  SetAlpha(0);
  if (timeShow > 0) {
    // The frame of the call shows alpha 0; the sprite grows from the next one.
    for (float t = 0; t < timeShow;) {
      co_await engine::NextFrame();
      t += engine::time::Delta();
      // A long frame can carry t past the end; t 1.02 of timeShow 1 is held at alpha 1.
      SetAlpha(std::min(1.0f, t / timeShow));
    }
    // With no show time this replaces the 0 written above before the routine first waits.
    SetAlpha(1);
  }
  co_await engine::WaitForSeconds(timeHold);
  SetAlpha(1);
  if (timeHide > 0) {
    for (float t = 0; t < timeHide;) {
      co_await engine::NextFrame();
      t += engine::time::Delta();
      SetAlpha(1 - std::min(1.0f, t / timeHide));
    }
  }
  // This is also the whole fade-out when timeHide is 0 or less.
  SetAlpha(0);
  SetShown(false);
}

}  // namespace game
