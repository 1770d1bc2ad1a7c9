// The base of every shot: it line-casts the path it travelled each frame and hands every hit to
// its subclass (a target that can be damaged, its own side's shots, anything else).
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/physics.h"
#include "game/core/interfaces.h"

namespace game {

class Projectile : public engine::Component {
 public:
  float Speed = 0;  // units/s
  engine::LayerMask LayerCollision;
  // The shot's `Owner`: who fired it (the field is registered under that name).
  engine::ObjectRef ownerObject;
  engine::Vec2 Direction;        // unit travel direction
  engine::Vec2 InitialVelocity;  // the shooter's velocity, added to the horizontal travel
  float NewDamage = 0;           // 0: the shot's own damage applies
  bool Explosion = false;        // the shot explodes when it ends
  engine::Vec2 lastPosition;

  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

  // Set-up by a shooter right after creating the shot. A negative `damage` keeps NewDamage;
  // `powerBullet` and `speed` are not used.
  void Initialize(engine::SceneObject* owner, engine::Vec2 direction, engine::Vec2 initialVelocity,
                  bool powerBullet, bool _isUseRadar, int damage, float speed);
  // The second form: `canGoBackToOwner` is not used.
  void Initialize(engine::SceneObject* owner, engine::Vec2 direction, engine::Vec2 initialVelocity,
                  bool isExplosion, bool canGoBackToOwner, float _newDamage);

  // Radar-guided shots have no steering yet; the delayed call lands here and does nothing.
  void SetUseRadarDelay() {}

  virtual void OnInitialized() {}
  virtual void OnNotCollideWith(const engine::RaycastHit2D& /*hit*/) {}
  virtual void OnCollideOwner() {}
  virtual void OnCollideTakeDamage(const engine::RaycastHit2D& /*hit*/,
                                   ICanTakeDamage& /*target*/) {}
  virtual void OnCollideOther(const engine::RaycastHit2D& /*hit*/) {}

  static void Describe();

 protected:
  // Sorts every hit of this frame's path into the three reactions, in the order found.
  void ContactTarget(const std::vector<engine::RaycastHit2D>& hits);
  // The base every-frame step: the line cast from lastPosition to here.
  void CastTravelledPath();

 private:
  std::vector<engine::RaycastHit2D> hits_;  // scratch, reused every frame
};

}  // namespace game
