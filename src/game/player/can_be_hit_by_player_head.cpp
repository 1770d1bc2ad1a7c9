/*
 * Registers a component that has no fields or behaviour of its own.
 */
#include "game/player/can_be_hit_by_player_head.h"

namespace game {

void CanBeHitByPlayerHead::Describe() {
  engine::Register<CanBeHitByPlayerHead>("CanBeHitByPlayerHead").Base<engine::Component>();
}

}  // namespace game
