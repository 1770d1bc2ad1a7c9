/*
 * Pulls its object straight at the player, in all three axes, by a fixed distance per frame. It
 * keeps no state, so several on one object each add their own step.
 */
#include "game/items/movers/star.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"

namespace game {

void Star::Describe() {
  engine::Register<Star>("Star").Base<engine::Component>();
}

void Star::OnUpdate() {
  engine::SceneObject* player = level::CurrentPlayerObject();
  if (!player) return;
  engine::SceneObject* self = Owner();
  const engine::Vec3 from = self->Position();
  const engine::Vec3 to = player->Position();
  const engine::Vec3 d{to.x - from.x, to.y - from.y, to.z - from.z};
  const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = kSpeed * engine::Engine::Get().Time().deltaTime;
  // Landing exactly avoids overshooting and keeps a zero distance out of the division below.
  if (dist <= step || dist <= 0) {
    self->SetPosition(to);
    return;
  }
  // At a frame time of 0.02 s the step is 0.04; from 5 units away k is 0.008.
  const float k = step / dist;
  self->SetPosition({from.x + d.x * k, from.y + d.y * k, from.z + d.z * k});
}

}  // namespace game
