/*
 * Registers the level marker and its two enums with the engine, and publishes each marker on
 * creation through `Instance`, where a later marker replaces an earlier one.
 */
#include "game/core/level_map_type.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"

namespace game {

void LevelMapType::Describe() {
  engine::RegisterEnum<LEVELTYPE>("LEVELTYPE", {{"Normal", 0}, {"BossFight", 1}});
  engine::RegisterEnum<CONTROLLER>("CONTROLLER", {{"PLATFORM", 0}, {"RUNNER", 1}});
  engine::Register<LevelMapType>("LevelMapType")
      .Base<engine::Component>()
      .Field("levelType", &LevelMapType::levelType);
}

void LevelMapType::OnCreate() {
  Instance = this;
}

}  // namespace game
