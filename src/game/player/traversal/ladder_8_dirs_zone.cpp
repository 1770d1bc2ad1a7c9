/*
 * Registers a marker without fields; PlayerCheckLadderZone just tests whether a ladder carries it.
 */
#include "game/player/traversal/ladder_8_dirs_zone.h"

#include "engine/core/fields.h"

namespace game {

void Ladder8DirsZone::Describe() {
  engine::Register<Ladder8DirsZone>("Ladder8DirsZone").Base<engine::Component>();
}

}  // namespace game
