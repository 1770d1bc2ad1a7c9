/*
 * Registers the marker without fields; Shield::Hit only checks that it is present.
 */
#include "game/items/power_ups/shield_can_kill_obj.h"

#include "engine/core/kinds.h"

namespace game {

void ShieldCanKillObj::Describe() {
  engine::Register<ShieldCanKillObj>("ShieldCanKillObj").Base<engine::Component>();
}

}  // namespace game
