/*
 * Looks for the player within radius each frame and offers or withdraws this point through
 * RopeGrabFowardPlayer::Instance, which decides which point is chosen. After a grab calls Used,
 * the point stops doing both until CanReUse or a respawn clears isUsed.
 */
#include "game/player/traversal/rope_grab_foward.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"
#include "game/player/traversal/rope_grab_foward_player.h"

namespace game {

void RopeGrabFoward::OnStart() {
  if (!anim) anim = GetComponentInChildren<engine::Animator>();
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
}

void RopeGrabFoward::OnUpdate() {
  RopeGrabFowardPlayer* grab = RopeGrabFowardPlayer::Instance.Get();
  // Set before the isUsed check, so the animation flag also goes off while the point rests.
  if (engine::Animator* a = anim.Get())
    a->SetBool(canGrabId_.Of(*a)[0], grab && grab->currentRopeInRange.Get() == this);
  if (isUsed || !grab) return;
  engine::Collider* hit =
      engine::physics::OverlapCircle(Owner()->Position().xy(), radius, playerLayer);
  const Player* p = hit ? hit->Owner()->GetComponentInParent<Player>() : nullptr;
  // A player with playerWithPartner set is treated as out of reach.
  if (hit && !(p && p->playerWithPartner))
    grab->SetRope(this);
  else
    grab->UnSetRope(this);
}

void RopeGrabFoward::Used() {
  isUsed = true;
  // Refers to CanReUse by the name registered in Describe, so the two must stay equal.
  Invoke("CanReUse", coolDownTime);
}

void RopeGrabFoward::Describe() {
  engine::Register<RopeGrabFoward>("RopeGrabFoward")
      .Base<engine::Component>()
      .Field("radius", &RopeGrabFoward::radius)
      .Field("playerLayer", &RopeGrabFoward::playerLayer)
      .Field("coolDownTime", &RopeGrabFoward::coolDownTime)
      .Field("anim", &RopeGrabFoward::anim)
      .Method("Used", &RopeGrabFoward::Used)
      .Method("CanReUse", &RopeGrabFoward::CanReUse);
}

}  // namespace game
