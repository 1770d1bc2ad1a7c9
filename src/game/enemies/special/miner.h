// A mine: a lamp that blinks until it explodes, either at once (placed by a bomber), when a
// target comes within checkRadius, or when something hits it. The blast damages everything of
// targetLayer within radius, shakes the camera and leaves its effects.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "game/core/interfaces.h"

namespace game {

class Miner : public engine::Component, public ICanTakeDamage, public IMiner {
 public:
  bool blowUpOnStart = false;
  engine::Ref<engine::SpriteRenderer> sprite;  // the lamp; the object's own when empty
  bool blinking = true;
  std::shared_ptr<engine::Sprite> imageOn, imageOff;
  float delayOn = 0.8f;                        // seconds with the lamp off
  float delayOff = 0.2f;                       // seconds with the lamp on
  std::vector<engine::ObjectRef> ExplosionFX;  // templates
  std::shared_ptr<engine::AudioClip> soundDestroy;
  bool autoCheckPlayer = false;
  float checkRadius = 2;
  bool canMakeDamage = true;
  bool canFreezeEnemy = false;  // never read
  int damageFromCenter = 100;
  float radius = 5;
  engine::LayerMask targetLayer;
  bool isImageOn = false;
  bool playEarthQuake = true;
  float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1;

  void OnEnable() override;
  void OnStart() override;
  void Init(bool blowUpImmediately, int damageMax, float damageRadius) override;
  // Any hit explodes the mine, except the blast's own damage calls.
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void CheckingTargetInvoke();
  void UpdateImage();
  bool exploded() const { return exploded_; }

  static void Describe();

 private:
  void Explode();
  bool exploded_ = false;
};

}  // namespace game
