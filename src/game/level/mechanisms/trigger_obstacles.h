// Hidden obstacles switched on when the player enters this trigger volume: the targets' game
// behaviours are held off (and the targets hidden) until then.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "game/level/mechanisms/trigger_event.h"

namespace game {

class TriggerObstacles : public TriggerEvent {
 public:
  static void Describe();

  std::vector<engine::ObjectRef> targets;
  bool disableTargetOnStart = true;
  std::vector<engine::Ref<engine::Component>> listMono;
  bool isWorked = false;

  void OnCreate() override;
  void OnContactPlayer() override;
};

}  // namespace game
