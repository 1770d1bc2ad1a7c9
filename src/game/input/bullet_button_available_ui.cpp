/*
 * Answers whether a button's bullet type can be fired, and registers the type by name.
 */
#include "game/input/bullet_button_available_ui.h"

#include "engine/core/fields.h"

#include "game/core/global_value.h"

namespace game {

bool BulletButtonAvailableUI::isAvailable() const {
  // The stored count is read on each call, so the answer follows it without any refresh.
  return bulletType == BulletType::Normal && GlobalValue::normalBullet() > 0;
}

void BulletButtonAvailableUI::Describe() {
  // These names and numbers repeat the enumeration in the header and must change together with it.
  engine::RegisterEnum<BulletType>(
      "BulletType",
      {{"Normal", 0}, {"Power", 1}, {"Track", 2}, {"Spread", 3}, {"Laser", 4}, {"Dart", 5}});
  engine::Register<BulletButtonAvailableUI>("BulletButtonAvailableUI")
      .Base<engine::Component>()
      .Field("bulletType", &BulletButtonAvailableUI::bulletType);
}

}  // namespace game
