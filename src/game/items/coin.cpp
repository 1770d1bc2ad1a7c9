/*
 * Pays the coin's amount to the game manager on the first touch, then shows the effect and
 * switches the coin off.
 */
#include "game/items/coin.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"

namespace game {

void Coin::Describe() {
  engine::Register<Coin>("Coin")
      .Base<engine::Component>()
      .Field("coinToAdd", &Coin::coinToAdd)
      .Field("Effect", &Coin::Effect)
      .Field("sound", &Coin::sound)
      .Field("soundVolume", &Coin::soundVolume)
      .Field("isWorked", &Coin::isWorked)
      .Method("OnTrigger", &Coin::OnTrigger);
}

void Coin::OnTrigger() {
  if (isWorked) return;
  // Set before the calls below, so a repeated touch cannot add the amount twice.
  isWorked = true;
  SoundManager::PlaySfx(sound, soundVolume);
  // Without a manager nothing is added, but the coin is still used up.
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddCoin(coinToAdd, Owner());
  engine::SceneObject* self = Owner();
  if (engine::SceneObject* fx = Effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), self->Rotation());
  self->SetActive(false);
}

}  // namespace game
