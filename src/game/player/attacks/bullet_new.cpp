/*
 * When an object carrying a Player component touches the trigger, plays the sound, spawns the
 * effect, sets isSpecialBullet on the GameManager and switches the pick-up off. Other colliders
 * are ignored.
 */
#include "game/player/attacks/bullet_new.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void BulletNew::OnTriggerEnter(engine::Collider& other) {
  if (!other.Owner()->GetComponent<Player>()) return;
  engine::SceneObject* self = Owner();
  fight::PlaySfx(sound, soundVolume);
  if (engine::SceneObject* fx = Effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
  // The flag lives on the manager, so it outlasts this object.
  if (GameManager* gm = GameManager::Instance.Get()) gm->isSpecialBullet = true;
  // Deactivated rather than removed, and last, after its position and rotation have been used for
  // the effect.
  self->SetActive(false);
}

void BulletNew::Describe() {
  engine::Register<BulletNew>("BulletNew")
      .Base<engine::Component>()
      .Field("Effect", &BulletNew::Effect)
      .Field("sound", &BulletNew::sound)
      .Field("soundVolume", &BulletNew::soundVolume);
}

}  // namespace game
