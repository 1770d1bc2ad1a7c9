// The hanging monster: hangs on a vine (a spring joint and a line) until its release trigger
// drops it; any hit kills it. It hurts the player through its own trigger volume.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace engine {
class LineRenderer;
class Rigidbody;
class SpringJoint;
}  // namespace engine

namespace game {

class MonsterIV : public engine::Component,
                  public ICanTakeDamage,
                  public IPlayerRespawnListener,
                  public IListener {
 public:
  std::shared_ptr<engine::AudioClip> soundDead;
  engine::ObjectRef deadFx;     // template
  engine::ObjectRef linePoint;  // the vine's top end
  engine::Ref<engine::LineRenderer> line;
  engine::Vec3 oldPosition;
  engine::Ref<engine::SpringJoint> springJoint;
  engine::Ref<engine::Rigidbody> rig;
  bool dropBonusItem = true;
  engine::ObjectRef dropItem;  // template, placed 0.5 above on death
  float makeDamage = 30;
  float rateDamage = 0.2f;
  engine::Vec2 pushPlayer{15, 10};  // never read
  float nextDamage = 0;
  bool isDead = false;

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerStay(engine::Collider& other) override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void Dead();
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;

  static void Describe();

 private:
  void SetCollidersEnabled(bool enabled);
};

}  // namespace game
