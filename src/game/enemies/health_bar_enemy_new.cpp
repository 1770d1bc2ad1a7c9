/*
 * Runs a health bar that stays hidden until its first value arrives. OnStart records the sprites'
 * full colours and makes them transparent; UpdateValue restores those colours, sets the width and
 * schedules HideBar, which starts the fade. OnStart therefore has to run before UpdateValue.
 * Following the target is independent of this cycle and happens in OnUpdate.
 */
#include "game/enemies/health_bar_enemy_new.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/util/mm_fade.h"

namespace game {

namespace {
engine::Color WithAlpha(engine::Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

void HealthBarEnemyNew::OnStart() {
  if (engine::SceneObject* bar = healthBar.Get()) {
    engine::Vec3 s = bar->LocalScale();
    bar->SetLocalScale({1, s.y, 0});
  }
  if (engine::SpriteRenderer* bg = backgroundImage.Get()) {
    // The colour is recorded before its alpha is cleared; in the other order the bar would be
    // restored to a transparent one.
    oriBGImage = bg->color;
    bg->color = WithAlpha(bg->color, 0);
  }
  if (engine::SpriteRenderer* b = barImage.Get()) {
    oriBarImage = b->color;
    b->color = WithAlpha(b->color, 0);
  }
}

void HealthBarEnemyNew::Init(engine::SceneObject* t, engine::Vec3 o) {
  target = t;
  offset = o;
}

void HealthBarEnemyNew::OnUpdate() {
  // Once the target is gone, the bar stays at its last position.
  if (engine::SceneObject* t = target.Get()) Owner()->SetPosition(t->Position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float value) {
  // A running fade would go on dimming the restored colours, and an older HideBar call would cut
  // the new display short. With showTime = 1, changes at 0 and 0.8 s hide the bar at 1.8 s, not at
  // 1 s.
  StopAllRoutines();
  CancelInvoke();
  if (engine::SpriteRenderer* bg = backgroundImage.Get()) bg->color = oriBGImage;
  if (engine::SpriteRenderer* b = barImage.Get()) b->color = oriBarImage;
  // A negative scale would mirror the bar. Values above 1 are not limited and stretch it.
  const float v = std::max(value, 0.0f);
  if (engine::SceneObject* bar = healthBar.Get()) {
    engine::Vec3 s = bar->LocalScale();
    bar->SetLocalScale({v, s.y, 0});
  }
  if (v > 0)
    Invoke("HideBar", showTime);
  else
    engine::Remove(Owner());
}

void HealthBarEnemyNew::HideBar() {
  if (!Owner()->ActiveInHierarchy()) return;
  StartRoutine(MMFade::FadeSpriteRenderer(backgroundImage, hideSpeed, WithAlpha(oriBGImage, 0)));
  StartRoutine(MMFade::FadeSpriteRenderer(barImage, hideSpeed, WithAlpha(oriBarImage, 0)));
}

}  // namespace game

namespace game {

void HealthBarEnemyNew::Describe() {
  engine::Register<HealthBarEnemyNew>("HealthBarEnemyNew")
      .Base<engine::Component>()
      .Field("healthBar", &HealthBarEnemyNew::healthBar)
      .Field("showTime", &HealthBarEnemyNew::showTime)
      .Field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
      .Field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
      .Field("barImage", &HealthBarEnemyNew::barImage)
      .Method("UpdateValue", &HealthBarEnemyNew::UpdateValue)
      .Method("HideBar", &HealthBarEnemyNew::HideBar);
}

}  // namespace game
