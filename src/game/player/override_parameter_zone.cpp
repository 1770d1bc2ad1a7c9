/*
 * Carries the zone's settings as registered data and, once at start, moves its own object to a
 * named layer. The other fields are not acted on here.
 */
#include "game/player/override_parameter_zone.h"

#include "engine/core/fields.h"

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"

namespace game {

void OverrideParameterZone::OnStart() {
  // With canWalkOnThis at its default of false the object keeps the layer it was given, whatever
  // layerCanWalk says.
  if (!canWalkOnThis || layerCanWalk.empty()) return;
  const int layer = engine::Layers::NameToLayer(layerCanWalk);
  // A name that matches no layer gives a negative index, which must not reach SetLayer.
  if (layer >= 0) Owner()->SetLayer(layer);
}

void OverrideParameterZone::Describe() {
  engine::Register<OverrideParameterZone>("OverrideParameterZone")
      .Base<engine::Component>()
      .Field("canWalkOnThis", &OverrideParameterZone::canWalkOnThis)
      .Field("layerCanWalk", &OverrideParameterZone::layerCanWalk)
      .Field("zone", &OverrideParameterZone::zone)
      .Field("isOverridParameter", &OverrideParameterZone::isOverridParameter)
      .Field("overrideParameter", &OverrideParameterZone::overrideParameter)
      .Field("isOverrideAcceleration", &OverrideParameterZone::isOverrideAcceleration)
      .Field("overrideAcc", &OverrideParameterZone::overrideAcc)
      .Field("isUseAddForce", &OverrideParameterZone::isUseAddForce)
      .Field("forceMoveSpeed", &OverrideParameterZone::forceMoveSpeed);
}

}  // namespace game
