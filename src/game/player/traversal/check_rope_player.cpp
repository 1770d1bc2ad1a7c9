/*
 * Passes its own object to a player entering the trigger while the game is Playing;
 * Player::CatchRopePoint then refuses it if the last release was less than catchRopePointRate ago.
 */
#include "game/player/traversal/check_rope_player.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void CheckRopePlayer::OnTriggerEnter(engine::Collider& other) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing) return;
  Player* p = other.Owner()->GetComponent<Player>();
  // The collider may sit on a child of the player's object.
  if (!p) p = other.Owner()->GetComponentInParent<Player>();
  if (p) p->CatchRopePoint(Owner());
}

void CheckRopePlayer::Describe() {
  engine::Register<CheckRopePlayer>("CheckRopePlayer").Base<engine::Component>();
}

}  // namespace game
