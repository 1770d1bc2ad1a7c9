/*
 * Registers the gate state component with the engine, exposing isClosed as a field and UpdateState
 * as a method by name.
 */
#include "game/bosses/activation/close_gate_boss_state.h"

#include "engine/core/fields.h"

namespace game {

void CloseGateBossState::Describe() {
  engine::Register<CloseGateBossState>("CloseGateBossState")
      .Base<engine::Component>()
      .Field("isClosed", &CloseGateBossState::isClosed)
      .Method("UpdateState", &CloseGateBossState::UpdateState);
}

}  // namespace game
