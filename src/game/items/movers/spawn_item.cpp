/*
 * Throws an item upward once and lets it fall under its own gravity. OnStart draws the speed and
 * books the removal; OnLateUpdate moves the body through the Controller2D, without which it stays
 * put.
 */
#include "game/items/movers/spawn_item.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/physics/controller_2d.h"

namespace game {

void SpawnItem::Describe() {
  engine::Register<SpawnItem>("SpawnItem")
      .Base<engine::Component>()
      .Field("timeToLive", &SpawnItem::timeToLive)
      .Field("gravity", &SpawnItem::gravity)
      .Field("minForce", &SpawnItem::minForce)
      .Field("maxForce", &SpawnItem::maxForce)
      .Field("velocity", &SpawnItem::velocity);
}

void SpawnItem::OnStart() {
  controller_ = GetComponent<Controller2D>();
  if (timeToLive != 0) engine::Engine::Get().Remove(Owner(), timeToLive);
  // With the defaults the speed is 9 against a gravity of 35, a rise of about 1.16 units in 0.26
  // s.
  velocity.y = engine::random::Range(minForce, maxForce);
}

void SpawnItem::OnLateUpdate() {
  Controller2D* c = controller_.Get();
  if (!c) return;
  const float dt = engine::time::Delta();
  velocity.y -= gravity * dt;
  c->Move({velocity.x * dt, velocity.y * dt, 0}, false);
  // Any sideways speed set from outside lasts for one move only.
  velocity.x = 0;
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

}  // namespace game
