#include "game/input/bullet_button_available_ui.h"

#include "game/core/global_value.h"

namespace game {

bool BulletButtonAvailableUI::isAvailable() const {
  return bulletType == BulletType::Normal && GlobalValue::normalBullet() > 0;
}

}  // namespace game
