// The menu's coin counter: the saved coins, every frame.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class MainMenuUpdateCoins : public engine::Component {
 public:
  static void Describe();
  engine::Ref<engine::Text> coins;

  void OnUpdate() override;
};

}  // namespace game
