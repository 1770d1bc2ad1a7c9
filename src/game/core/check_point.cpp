#include "game/core/check_point.h"

#include "engine/core/fields.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void CheckPoint::OnTrigger() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  gm->SetCheckpoint(Owner());
  if (SoundManager* sm = gm->soundManager.Get()) SoundManager::PlaySfx(sm->soundCheckpoint);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void CheckPoint::Describe() {
  engine::Register<CheckPoint>("CheckPoint")
      .Base<engine::Component>()
      .Method("OnTrigger", &CheckPoint::OnTrigger);
}

}  // namespace game
