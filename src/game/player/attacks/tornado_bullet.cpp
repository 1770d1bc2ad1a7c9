/*
 * Plays its sound and fires one or two horizontal shots as soon as the object is enabled, then
 * switches the object off. OnEnable reads the fields at that moment, so values passed to Init
 * count only if it runs before the enable.
 */
#include "game/player/attacks/tornado_bullet.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"

namespace game {

void TornadoBullet::OnEnable() {
  // Comes before the template check, so the sound does not depend on a projectile being set.
  fight::PlaySfx(sound);
  engine::SceneObject* self = Owner();
  if (game::Projectile* tpl = projectile.Get()) {
    auto fire = [&](engine::Vec2 dir) {
      game::Projectile* shot =
          engine::Engine::Get().Instantiate(*tpl, self->Position(), engine::Quat::Identity());
      // The burst object is passed as the shot's owner, and both directions share the same damage
      // and speed.
      if (shot) shot->Initialize(self, dir, {0, 0}, false, false, damagePerBullet, bulletSpeed);
    };
    fire({1, 0});
    if (TA_twoDirection) fire({-1, 0});
  }
  // Runs without a template too, so the object does not stay enabled when there was nothing to
  // fire.
  self->SetActive(false);
}

void TornadoBullet::Init(bool twoDirection, int damage, float speed) {
  TA_twoDirection = twoDirection;
  damagePerBullet = damage;
  bulletSpeed = speed;
}

void TornadoBullet::Describe() {
  engine::Register<TornadoBullet>("TornadoBullet")
      .Base<engine::Component>()
      .Field("TA_twoDirection", &TornadoBullet::TA_twoDirection)
      .Field("damagePerBullet", &TornadoBullet::damagePerBullet)
      .Field("projectile", &TornadoBullet::projectile)
      .Field("bulletSpeed", &TornadoBullet::bulletSpeed)
      .Field("sound", &TornadoBullet::sound);
}

}  // namespace game
