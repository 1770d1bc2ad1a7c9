/*
 * Runs each fade through one coroutine template, with small channel structs telling it where the
 * alpha is read and where the colour goes. The public functions only pick a channel and, where
 * needed, turn the handle into one to the base class, so timing, easing and the handling of a
 * vanished target are shared. Start alpha and progress live inside the routine, so two fades on
 * the same channel of one target overwrite each other every frame.
 */
#include "game/util/mm_fade.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/render/tilemap.h"
#include "engine/ui/widgets.h"

namespace game {
namespace {

// One fade over whatever `Channel` reads and writes: Channel::Alpha(T&) and
// Channel::Set(T&, Color wanted, float alpha).
template <class T, class Channel>
engine::Routine Fade(engine::Ref<T> target, float duration, engine::Color color) {
  T* x = target.Get();
  if (!x) co_return;
  // Read once, before the loop: easing from the current alpha instead would compound the curve on
  // every frame.
  const float a0 = Channel::Alpha(*x);
  float t = 0;
  // With a duration of 0.5 and frames of 0.125 seconds, t is 0, 0.25, 0.5 and 0.75, and the loop
  // ends after four waits.
  while (t < 1) {
    // Resolved again after each wait, since the target may have been removed in between and the
    // old pointer would dangle.
    x = target.Get();
    if (!x) co_return;
    // Only the alpha is eased; on the first pass t is 0, so red, green and blue jump to the
    // requested values while the alpha still equals a0.
    Channel::Set(*x, color, MMFade::Ease(a0, color.a, t));
    // Duration 0 finishes at the next resumption; NaN from 0/0 never reaches the loop test.
    t += duration > 0 ? engine::time::Delta() / duration : 1.0f;
    co_await engine::NextFrame();
  }
  if ((x = target.Get())) Channel::Set(*x, color, color.a);
}

engine::Color WithAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}

struct MaterialColour {
  static float Alpha(engine::Renderer& r) { return r.material.color.a; }
  static void Set(engine::Renderer& r, engine::Color c, float a) {
    r.material.color = WithAlpha(c, a);
  }
};
struct SpriteColour {
  static float Alpha(engine::SpriteRenderer& r) { return r.color.a; }
  static void Set(engine::SpriteRenderer& r, engine::Color c, float a) {
    r.color = WithAlpha(c, a);
  }
};
struct GraphicColour {
  static float Alpha(engine::Graphic& g) { return g.color.a; }
  static void Set(engine::Graphic& g, engine::Color c, float a) { g.color = WithAlpha(c, a); }
};
// Drops the colour it is given, so the white that FadeCanvasGroup passes has no effect.
struct GroupAlpha {
  static float Alpha(engine::CanvasGroup& g) { return g.alpha; }
  static void Set(engine::CanvasGroup& g, engine::Color, float a) { g.alpha = a; }
};
struct TileColour {
  static float Alpha(engine::TilemapRenderer& r) { return r.color.a; }
  static void Set(engine::TilemapRenderer& r, engine::Color c, float a) {
    r.color = WithAlpha(c, a);
  }
};

}  // namespace

float MMFade::Ease(float a0, float a1, float p) {
  // Beyond 0..1 the cubic turns back, so p is clamped first. From 1 to 0 at p = 0.25 the weight is
  // 0.1875 - 0.03125 = 0.15625, giving 0.84375.
  p = std::clamp(p, 0.0f, 1.0f);
  return a0 + (a1 - a0) * (3 * p * p - 2 * p * p * p);
}

engine::Routine MMFade::FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration,
                                   engine::Color color) {
  return Fade<engine::Renderer, MaterialColour>(engine::Ref<engine::Renderer>(target.Get()),
                                                duration, color);
}

engine::Routine MMFade::FadeSpriteRenderer(engine::Ref<engine::SpriteRenderer> target,
                                           float duration, engine::Color color) {
  return Fade<engine::SpriteRenderer, SpriteColour>(target, duration, color);
}

engine::Routine MMFade::FadeTexture(engine::Ref<engine::Renderer> target, float duration,
                                    engine::Color color) {
  return Fade<engine::Renderer, MaterialColour>(target, duration, color);
}

engine::Routine MMFade::FadeImage(engine::Ref<engine::Image> target, float duration,
                                  engine::Color color) {
  return Fade<engine::Graphic, GraphicColour>(engine::Ref<engine::Graphic>(target.Get()), duration,
                                              color);
}

engine::Routine MMFade::FadeText(engine::Ref<engine::Text> target, float duration,
                                 engine::Color color) {
  return Fade<engine::Graphic, GraphicColour>(engine::Ref<engine::Graphic>(target.Get()), duration,
                                              color);
}

engine::Routine MMFade::FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration,
                                        float targetAlpha) {
  return Fade<engine::CanvasGroup, GroupAlpha>(target, duration, {1, 1, 1, targetAlpha});
}

engine::Routine MMFade::FadeTileMapRenderer(engine::Ref<engine::TilemapRenderer> target,
                                            float duration, engine::Color color) {
  return Fade<engine::TilemapRenderer, TileColour>(target, duration, color);
}

}  // namespace game
