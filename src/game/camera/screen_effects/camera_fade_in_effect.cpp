/*
 * Draws a tint over the whole screen that weakens as time passes. OnUpdate works out the tint from
 * the elapsed time, OnGui pushes one screen-sized item with it, and colorLerp carries the value
 * between the two.
 */
#include "game/camera/screen_effects/camera_fade_in_effect.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/time.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"

namespace game {

void CameraFadeInEffect::Describe() {
  engine::Register<CameraFadeInEffect>("CameraFadeInEffect")
      .Base<engine::Component>()
      .Field("whiteTexture", &CameraFadeInEffect::whiteTexture)
      .Field("color", &CameraFadeInEffect::color)
      .Field("time", &CameraFadeInEffect::time);
}

void CameraFadeInEffect::OnStart() {
  currentTime = 0;
  colorLerp = color;
}

void CameraFadeInEffect::OnUpdate() {
  currentTime += engine::time::Delta();
  // A `time` of 0 or less counts as finished, which also avoids the division. With time 2 and 0.5
  // s elapsed k is 0.25, so a colour of alpha 1 is drawn at 0.75.
  const float k = time > 0 ? std::clamp(currentTime / time, 0.0f, 1.0f) : 1.0f;
  colorLerp = {color.r * (1 - k), color.g * (1 - k), color.b * (1 - k), color.a * (1 - k)};
  if (currentTime > time) engine::Remove(Owner());
}

void CameraFadeInEffect::OnGui() {
  engine::DrawItem d;
  d.kind = whiteTexture ? engine::DrawItem::Kind::Image : engine::DrawItem::Kind::Rect;
  d.sprite = whiteTexture;
  d.w = static_cast<float>(engine::Screen::Width());
  d.h = static_cast<float>(engine::Screen::Height());
  d.color = colorLerp;
  engine::DrawList::Current().Push(std::move(d));
}

}  // namespace game
