/*
 * Registers a component without fields or methods under its class name.
 */
#include "game/enemies/this_is_a_living_enemy.h"

namespace game {

void ThisIsALivingEnemy::Describe() {
  engine::Register<ThisIsALivingEnemy>("ThisIsALivingEnemy").Base<engine::Component>();
}

}  // namespace game
