#include "game/enemies/health_bar_enemy_new.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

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
  if (engine::SceneObject* t = target.Get()) Owner()->SetPosition(t->Position() + offset);
}

void HealthBarEnemyNew::UpdateValue(float value) {
  StopAllRoutines();
  CancelInvoke();
  if (engine::SpriteRenderer* bg = backgroundImage.Get()) bg->color = oriBGImage;
  if (engine::SpriteRenderer* b = barImage.Get()) b->color = oriBarImage;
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
  StartRoutine(FadeOut(backgroundImage, WithAlpha(oriBGImage, 0)));
  StartRoutine(FadeOut(barImage, WithAlpha(oriBarImage, 0)));
}

// Eases the alpha with 3p² − 2p³ towards the target over hideSpeed seconds of scaled time.
engine::Routine HealthBarEnemyNew::FadeOut(engine::Ref<engine::SpriteRenderer> sprite,
                                           engine::Color to) {
  engine::SpriteRenderer* s = sprite.Get();
  if (!s) co_return;
  const float a0 = s->color.a;
  float t = 0;
  while (t < 1) {
    s = sprite.Get();
    if (!s) co_return;
    const float p = std::clamp(t, 0.0f, 1.0f);
    s->color = WithAlpha(to, a0 + (to.a - a0) * (3 * p * p - 2 * p * p * p));
    t += hideSpeed > 0 ? engine::time::Delta() / hideSpeed : 1.0f;
    co_await engine::NextFrame();
  }
  if ((s = sprite.Get())) s->color = to;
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
