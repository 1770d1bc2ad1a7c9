// The jumping fish: its jump comes from the content's animation; any hit destroys it.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace game {

class FishAI : public engine::Component, public ICanTakeDamage, public IPlayerRespawnListener {
 public:
  engine::ObjectRef DestroyEffect;  // template
  std::shared_ptr<engine::AudioClip> deadSound;
  float deadSoundVolume = 0.5f;
  engine::Vec3 _oldPosition;

  void OnStart() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint* checkpoint, Player* player) override;

  static void Describe();
};

}  // namespace game
