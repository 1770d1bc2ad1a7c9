/*
 * Registers both enums with the enumerators' own values, so Effect1 is 0 here though EffectNumber
 * gives 1.
 */
#include "game/items/power_ups/power_up_types.h"

#include "engine/core/kinds.h"

namespace game {

void DescribePowerUpTypes() {
  engine::RegisterEnum<GodmodeType>("GodmodeType", {{"Kill", 0}, {"Damage", 1}});
  engine::RegisterEnum<EffectNo>("EffectNo", {{"Effect1", 0}, {"Effect2", 1}, {"Effect3", 2}});
}

}  // namespace game
