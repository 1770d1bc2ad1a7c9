#include "game/player/override_parameter_zone.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/player/player.h"

namespace game {

void OverrideParameterZone::OnStart() {
  if (!canWalkOnThis || layerCanWalk.empty()) return;
  const int layer = engine::Layers::NameToLayer(layerCanWalk);
  if (layer >= 0) Owner()->SetLayer(layer);
}

void PlayerOverrideParametersChecker::OnTriggerStay(engine::Collider& other) {
  auto* z = other.Owner()->GetComponent<OverrideParameterZone>();
  auto* player = GetComponentInParent<Player>();
  if (!z || !player) return;
  if (z->isOverridParameter) {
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
    player->SetOverrideParameter(z->overrideParameter, false, game::PlayerState::Ground);
    player->SetupParameter();
  }
  if (z->isUseAddForce) player->AddHorizontalForce(0);
}

}  // namespace game
