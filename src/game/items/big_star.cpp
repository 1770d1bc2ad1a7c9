/*
 * Lets the player take a big star once per level: creation clears the run-wide star flags, and the
 * first touch sets this star's flag, plays its sound and effect and switches it off.
 */
#include "game/items/big_star.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"

namespace game {

void BigStar::Describe() {
  engine::Register<BigStar>("BigStar")
      .Base<engine::Component>()
      .Field("ID", &BigStar::ID)
      .Field("sound", &BigStar::sound)
      .Field("collectFX", &BigStar::collectFX)
      .Field("isWork", &BigStar::isWork)
      .Method("OnTrigger", &BigStar::OnTrigger);
}

void BigStar::OnCreate() {
  GlobalValue::ResetBigStars();
}

void BigStar::OnTrigger() {
  if (isWork) return;
  SoundManager::PlaySfx(sound);
  // Set on the first touch, so a repeated trigger returns at the top.
  isWork = true;
  GlobalValue::SetBigStar(ID);
  engine::SceneObject* self = Owner();
  if (engine::SceneObject* fx = collectFX.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
  self->SetActive(false);
}

}  // namespace game
