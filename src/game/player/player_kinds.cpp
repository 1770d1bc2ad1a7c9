/*
 * Registers the player character and its helper components by calling each one's Describe, so that
 * a single call covers this folder.
 */
#include "game/player/player_kinds.h"

#include "game/player/can_be_hit_by_player_head.h"
#include "game/player/override_parameter_zone.h"
#include "game/player/player.h"
#include "game/player/player_override_parameters_checker.h"

namespace game {

void RegisterPlayerKinds() {
  Player::Describe();
  OverrideParameterZone::Describe();
  PlayerOverrideParametersChecker::Describe();
  CanBeHitByPlayerHead::Describe();
}

}  // namespace game
