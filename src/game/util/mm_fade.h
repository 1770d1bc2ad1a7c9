// Fade routines: ease the colour or alpha of a sprite, a material, a UI widget, a UI group or a
// tile map towards a target over `duration` scaled seconds. Each call returns a routine for the
// caller to start (`StartRoutine(MMFade::FadeCanvasGroup(group, 0.5f, 0))`), so the fade belongs
// to the caller: stopping it leaves the target where it is, and a target that disappears ends it.
//
// Every frame the target takes the requested red, green and blue and the alpha
// a0 + (a1 - a0) * (3p^2 - 2p^3), a0 being the alpha at the start and p the progress; at the
// end the exact final colour is set. Progress stands still while the time scale is 0; a
// duration of 0 or less ends on the second frame.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"

namespace engine {
class Renderer;
class SpriteRenderer;
class TilemapRenderer;
class Image;
class Text;
class CanvasGroup;
}  // namespace engine

namespace game {

class MMFade {
 public:
  // The renderer's material colour.
  static engine::Routine FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration,
                                    engine::Color color);
  // The sprite renderer's own colour.
  static engine::Routine FadeSpriteRenderer(engine::Ref<engine::SpriteRenderer> target,
                                            float duration, engine::Color color);
  // The material colour of any renderer (lines, particles, tile maps, sprites).
  static engine::Routine FadeTexture(engine::Ref<engine::Renderer> target, float duration,
                                     engine::Color color);
  static engine::Routine FadeImage(engine::Ref<engine::Image> target, float duration,
                                   engine::Color color);
  static engine::Routine FadeText(engine::Ref<engine::Text> target, float duration,
                                  engine::Color color);
  // Only the group's alpha, towards `targetAlpha`.
  static engine::Routine FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration,
                                         float targetAlpha);
  // The tile map's own colour.
  static engine::Routine FadeTileMapRenderer(engine::Ref<engine::TilemapRenderer> target,
                                             float duration, engine::Color color);

  // The eased alpha at progress p (clamped to 0..1) from a0 to a1.
  static float Ease(float a0, float a1, float p);
};

}  // namespace game
