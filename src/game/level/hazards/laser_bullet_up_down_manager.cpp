/*
 * Fires one laser per entry of Points from a routine that OnStart launches, leaving delaySpawn
 * seconds between shots. The routine first adds this object to the game manager's listeners, and
 * the two stop-moving handlers set the isStop flag that it polls before each shot. Init replaces
 * the direction and shot count; both are read while the routine runs, so a later call affects only
 * what remains.
 */
#include "game/level/hazards/laser_bullet_up_down_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/animator.h"
#include "game/core/game_manager.h"
#include "game/level/hazards/laser_bullet_up_down.h"
#include "game/level/level_helpers.h"

namespace game {

void LaserBulletupDownManager::Describe() {
  using T = LaserBulletupDownManager;
  engine::Register<T>("LaserBulletupDownManager")
      .Base<engine::Component>()
      .Field("laserBullet", &T::laserBullet)
      .Field("Points", &T::Points)
      .Field("delaySpawn", &T::delaySpawn)
      .Field("delayAttack", &T::delayAttack)
      .Field("directAttack", &T::directAttack)
      .Field("numberBullet", &T::numberBullet)
      .Method("IOnStopMovingOn", &T::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &T::IOnStopMovingOff);
}

void LaserBulletupDownManager::Init(engine::Vec2 dirAttack, int count) {
  directAttack = dirAttack;
  numberBullet = count;
}

void LaserBulletupDownManager::OnStart() {
  StartRoutine(SpawnCo());
}

engine::Routine LaserBulletupDownManager::SpawnCo() {
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
  for (int i = 0; i < static_cast<int>(Points.size()); ++i) {
    while (isStop) co_await engine::NextFrame();
    engine::SceneObject* shot = level::SpawnEffect(laserBullet, Owner()->Position());
    // A shot that fails to spawn, or lacks the laser component, still uses up its point and its
    // delay.
    if (auto* laser = shot ? shot->GetComponent<LaserBulletUpDown>() : nullptr) {
      laser->directAttack = directAttack;
      laser->StartApproach(Points[i].Get(), delayAttack);
    }
    co_await engine::WaitForSeconds(delaySpawn);
    engine::log::Info("Spawn: " + std::to_string(i));
    // Tested after the wait: with three points and numberBullet 2, i = 1 gives 2 >= 2, so the
    // third point is left out.
    if (i + 1 >= numberBullet) break;
  }
}

void LaserBulletupDownManager::IOnStopMovingOn() {
  engine::log::Info("IOnStopMovingOn");
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(false);
  isStop = true;
}

void LaserBulletupDownManager::IOnStopMovingOff() {
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetEnabled(true);
  isStop = false;
}

}  // namespace game
