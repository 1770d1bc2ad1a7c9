#include "game/core/check_point.h"

#include "engine/core/fields.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void CheckPoint::OnTrigger() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  gm->currentCheckpoint = Owner();
  if (game::Player* p = gm->Player.Get())
    gm->checkpointDir = p->Owner()->LocalScale().x > 0 ? 1 : -1;
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

void CheckPoint::Describe() {
  engine::Register<CheckPoint>("CheckPoint")
      .Base<engine::Component>()
      .Method("OnTrigger", &CheckPoint::OnTrigger);
}

}  // namespace game
