/*
 * Switches between the normal and the blurred background by toggling a sprite, a scene object and
 * one camera's depth together. TurnOn and TurnOff are each other's opposite, and either skips a
 * reference that is empty. OnStart begins in the normal state.
 */
#include "game/camera/blur_background_x.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/util/mm_fade.h"

namespace game {

void BlurBackgroundX::Describe() {
  engine::Register<BlurBackgroundX>("BlurBackgroundX")
      .Base<engine::Component>()
      .Field("sprite", &BlurBackgroundX::sprite)
      .Field("paraCamera", &BlurBackgroundX::paraCamera)
      .Field("backgroundObj", &BlurBackgroundX::backgroundObj)
      .Method("TurnOn", &BlurBackgroundX::TurnOn)
      .Method("TurnOff", &BlurBackgroundX::TurnOff);
}

void BlurBackgroundX::OnStart() {
  TurnOff();
  // Looked up after TurnOff, so that call reaches only a background assigned beforehand; the
  // result then replaces the assigned one.
  backgroundObj = engine::Engine::Get().FindObject("Background");
}

void BlurBackgroundX::ShowSprite(bool shown) {
  engine::SpriteRenderer* sr = sprite.Get();
  if (!sr) return;
  // Hiding this component's own object would switch the swap itself off.
  if (sr->Owner() == Owner())
    sr->SetEnabled(shown);
  else
    sr->Owner()->SetActive(shown);
}

void BlurBackgroundX::TurnOn(bool beforePlayer) {
  ShowSprite(true);
  // Without beforePlayer the depth is left alone, so a 1 set by an earlier call lasts until
  // TurnOff.
  if (engine::Camera* cam = paraCamera.Get(); cam && beforePlayer) cam->depth = 1;
  if (engine::SceneObject* bg = backgroundObj.Get()) bg->SetActive(false);
}

void BlurBackgroundX::TurnOff() {
  ShowSprite(false);
  if (engine::Camera* cam = paraCamera.Get()) cam->depth = -0.5f;
  if (engine::SceneObject* bg = backgroundObj.Get()) bg->SetActive(true);
}

void BlurBackgroundX::ChangeColor(engine::Color color, float speed) {
  engine::log::Info("ChangeColor");
  StartRoutine(MMFade::FadeSprite(sprite.Get(), speed, color));
}

}  // namespace game
