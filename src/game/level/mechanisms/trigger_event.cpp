/*
 * Registers the base trigger with the engine and exposes OnContactPlayer by name.
 */
#include "game/level/mechanisms/trigger_event.h"

#include "engine/core/fields.h"

namespace game {

void TriggerEvent::Describe() {
  engine::Register<TriggerEvent>("TriggerEvent")
      .Base<engine::Component>()
      .Method("OnContactPlayer", &TriggerEvent::OnContactPlayer);
}

}  // namespace game
