/*
 * Passes the settings of a touched zone to the player found on this object or its parents. While
 * contact lasts it applies the zone's movement parameters and sideways push, and on exit it
 * withdraws them; the two effects have separate switches.
 */
#include "game/player/player_override_parameters_checker.h"

#include "engine/core/fields.h"

#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/player/override_parameter_zone.h"
#include "game/player/player.h"

namespace game {

void PlayerOverrideParametersChecker::OnTriggerStay(engine::Collider& other) {
  auto* z = other.Owner()->GetComponent<OverrideParameterZone>();
  auto* player = GetComponentInParent<Player>();
  if (!z || !player) return;
  if (z->isOverridParameter) {
    // SetupParameter must follow, since it derives speed, gravity and jump velocities from the set
    // chosen here.
    player->SetOverrideParameter(z->overrideParameter, true, z->zone);
    player->SetupParameter();
  }
  if (z->isUseAddForce) player->AddHorizontalForce(z->forceMoveSpeed);
}

void PlayerOverrideParametersChecker::OnTriggerExit(engine::Collider& other) {
  auto* z = other.Owner()->GetComponent<OverrideParameterZone>();
  auto* player = GetComponentInParent<Player>();
  if (!z || !player) return;
  if (z->isOverridParameter) {
    // Leaving selects the Ground state, not whichever state was active before entry.
    player->SetOverrideParameter(z->overrideParameter, false, game::PlayerState::Ground);
    player->SetupParameter();
  }
  // A force of zero ends the push.
  if (z->isUseAddForce) player->AddHorizontalForce(0);
}

void PlayerOverrideParametersChecker::Describe() {
  engine::Register<PlayerOverrideParametersChecker>("PlayerOverrideParametersChecker")
      .Base<engine::Component>();
}

}  // namespace game
