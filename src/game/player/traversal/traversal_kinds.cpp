/*
 * Runs the Describe of the eight traversal classes in turn. As RopeSwing and RopeUI show, a
 * Describe gives the engine the class name, its fields and its callable methods, so a class added
 * here needs its own line.
 */
#include "game/player/traversal/traversal_kinds.h"

#include "game/player/traversal/check_rope_player.h"
#include "game/player/traversal/ladder_8_dirs_zone.h"
#include "game/player/traversal/player_check_ladder_zone.h"
#include "game/player/traversal/rope_catcher.h"
#include "game/player/traversal/rope_grab_foward.h"
#include "game/player/traversal/rope_grab_foward_player.h"
#include "game/player/traversal/rope_swing.h"
#include "game/player/traversal/rope_ui.h"

namespace game {

void RegisterTraversalKinds() {
  CheckRopePlayer::Describe();
  Ladder8DirsZone::Describe();
  PlayerCheckLadderZone::Describe();
  RopeCatcher::Describe();
  RopeGrabFoward::Describe();
  RopeGrabFowardPlayer::Describe();
  RopeSwing::Describe();
  RopeUI::Describe();
}

}  // namespace game
