// A timed full-screen fade drawn by a world sprite that covers the view (a child of the camera):
// the sprite fades in, holds and fades out, then hides. Reached through `Instance`; set off by
// FadeInOutTrigger volumes.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"

namespace game {

class FadeInOutEffect : public engine::Component {
 public:
  static inline engine::Ref<FadeInOutEffect> Instance;
  // The full-screen sprite; its object is hidden while no fade runs (or only the renderer,
  // when it sits on this component's own object).
  engine::Ref<engine::SpriteRenderer> image;
  float timeShow = 1;  // seconds
  float timeHold = 1;
  float timeHide = 1;
  engine::Color color;

  static void Describe();

  // Fades the sprite in over timeShow (alpha from 0; the colour's own alpha is not used), holds
  // for timeHold, fades out over timeHide; a running fade restarts. With overPlayer the sprite
  // draws in the "Front" layer at order -10.
  void Work(engine::Color color, float timeShow, float timeHold, float timeHide, bool overPlayer);

  FadeInOutEffect() = default;
  // A copy has no fade of its own running.
  FadeInOutEffect(const FadeInOutEffect& o)
      : Component(o),
        image(o.image),
        timeShow(o.timeShow),
        timeHold(o.timeHold),
        timeHide(o.timeHide),
        color(o.color) {}
  void OnCreate() override;
  void OnRemove() override;

 private:
  engine::Routine Fade();
  void SetShown(bool shown);
  void SetAlpha(float a);
  engine::RoutineHandle fade_;
};

}  // namespace game
