/*
 * Fires a full ring of projectiles from the object's position at the moment it is enabled, spacing
 * them evenly by angle. Each shot is a copy of the template, started with this object as its owner
 * and with the burst's own damage and speed. The object switches itself off afterwards, so each
 * burst needs a new enable.
 */
#include "game/player/attacks/spread_bullet.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/enemies/damage/projectiles/projectile.h"
#include "game/enemies/fight_services.h"

namespace game {

void SpreadBullet::OnEnable() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing) return;
  engine::SceneObject* self = Owner();
  if (game::Projectile* tpl = projectile.Get()) {
    for (int i = 0; i < numberBullet; ++i) {
      // The step is a full turn divided by the count: 10 bullets give 0, 36, 72 and so on up to
      // 324, so none doubles the first at 360. A count of 0 never enters the loop, so nothing is
      // divided by it.
      const float a = 360.0f / static_cast<float>(numberBullet) * static_cast<float>(i);
      const float rad = a * 3.14159265358979f / 180.0f;
      engine::SceneObject* copy = fight::TakeCopy(tpl->Owner(), self->Position().xy());
      if (!copy) continue;
      if (auto* shot = copy->GetComponent<game::Projectile>())
        shot->Initialize(self, {std::cos(rad), std::sin(rad)}, {0, 0}, false, false,
                         damagePerBullet, bulletSpeed);
    }
  }
  self->SetActive(false);
}

void SpreadBullet::Describe() {
  engine::Register<SpreadBullet>("SpreadBullet")
      .Base<engine::Component>()
      .Field("numberBullet", &SpreadBullet::numberBullet)
      .Field("damagePerBullet", &SpreadBullet::damagePerBullet)
      .Field("projectile", &SpreadBullet::projectile)
      .Field("bulletSpeed", &SpreadBullet::bulletSpeed);
}

}  // namespace game
