/*
 * Hands its object to the game manager as the place to respawn, then gives feedback by sound and
 * animation.
 */
#include "game/core/check_point.h"

#include "engine/core/fields.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void CheckPoint::OnTrigger() {
  GameManager* gm = GameManager::Instance.Get();
  // Without a manager nothing changes and the volume stays on, so it can be taken later.
  if (!gm) return;
  gm->SetCheckpoint(Owner());
  if (SoundManager* sm = gm->soundManager.Get()) SoundManager::PlaySfx(sm->soundCheckpoint);
  // Walking back through an older checkpoint must not make it the current one again.
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  // The post lights up when its animator has the switch.
  if (auto* anim = GetComponent<engine::Animator>()) anim->SetBool("isActive", true);
}

void CheckPoint::Describe() {
  engine::Register<CheckPoint>("CheckPoint")
      .Base<engine::Component>()
      .Method("OnTrigger", &CheckPoint::OnTrigger);
}

}  // namespace game
