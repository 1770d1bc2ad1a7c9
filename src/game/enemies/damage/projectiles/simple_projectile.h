// The one concrete shot: flies straight, damages what its path crosses and ends on a hit, on
// hitting anything else, when shot down or when its time runs out.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "game/core/game_state.h"
#include "game/enemies/damage/projectiles/projectile.h"

namespace game {

class SimpleProjectile : public Projectile, public ICanTakeDamage, public IListener {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  int Damage = 0;                   // used when NewDamage is 0
  engine::ObjectRef DestroyEffect;  // template
  float timeToLive = 0;             // seconds; counts down
  Clip soundHitEnemy;
  float soundHitEnemyVolume = 0.5f;
  Clip soundHitNothing;
  float soundHitNothingVolume = 0.5f;
  engine::ObjectRef ExplosionObj;   // template with a Grenade
  engine::ObjectRef destroyParent;  // removed when the shot ends; the own object when empty
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnRemove() override;

  void OnCollideTakeDamage(const engine::RaycastHit2D& hit, ICanTakeDamage& target) override;
  void OnCollideOther(const engine::RaycastHit2D& hit) override;
  // Shot down: ends like a hit on something that cannot be damaged.
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  // Ends the shot: its effect, the explosion when asked, and the removal.
  void DestroyProjectile();

  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }

  static void Describe();

 private:
  bool ended_ = false;  // the end's effect and explosion happen once, however many hits follow
};

}  // namespace game
