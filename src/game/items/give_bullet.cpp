/*
 * Turns one touch into stored bullets, a sound and an effect, then switches its object off. The
 * isWorked flag decides whether a touch counts; nothing here clears it, so switching the object on
 * again does not make it usable again.
 */
#include "game/items/give_bullet.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"

namespace game {

void GiveBullet::Describe() {
  engine::Register<GiveBullet>("GiveBullet")
      .Base<engine::Component>()
      .Field("bulletToAdd", &GiveBullet::bulletToAdd)
      .Field("Effect", &GiveBullet::Effect)
      .Field("sound", &GiveBullet::sound)
      .Field("soundVolume", &GiveBullet::soundVolume)
      .Field("isWorked", &GiveBullet::isWorked)
      .Method("OnTrigger", &GiveBullet::OnTrigger);
}

void GiveBullet::OnTrigger() {
  if (isWorked) return;
  // Set before the calls below, so a touch arriving while they run is already turned away.
  isWorked = true;
  SoundManager::PlaySfx(sound, soundVolume);
  engine::SceneObject* self = Owner();
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddNormalBullet(bulletToAdd, self);
  if (engine::SceneObject* fx = Effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
  self->SetActive(false);
}

}  // namespace game
