/*
 * Registers three marker components by name and base alone; without fields or methods, content can
 * attach them but has nothing to set.
 */
#include "game/enemies/damage/damage_markers.h"

namespace game {

void CanBeJumpOn::Describe() {
  engine::Register<CanBeJumpOn>("CanBeJumpOn").Base<engine::Component>();
}

void GiveDamageToPlayerX::Describe() {
  engine::Register<GiveDamageToPlayerX>("GiveDamageToPlayerX").Base<engine::Component>();
}

void PathDefinition::Describe() {
  engine::Register<PathDefinition>("PathDefinition").Base<engine::Component>();
}

}  // namespace game
