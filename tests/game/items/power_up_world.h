// The play scene of world.h with what the power-up tests share: a shield template, an enemy
// layer, and pick-ups in trigger volumes at the player's feet.
#pragma once

#include <string>

#include "engine/core/log.h"
#include "game/items/power_ups/shield.h"
#include "world.h"

namespace game::testing {

inline constexpr int kEnemyLayer = 10;

class PowerUpWorld : public World {
 protected:
  PowerUpWorld() { engine::Layers::SetName(kEnemyLayer, "Enemy"); }

  // A play scene whose player blinks for no time after a hit, so hits can follow each other.
  void MakeScene() {
    MakePlayScene();
    P()->blinking = 0;
    P()->maxHealth = 100;
    P()->Health = 100;
  }
  // A template of the shield bubble with its circle collider.
  engine::SceneObject* ShieldTemplate() {
    engine::SceneObject* t = engine.CreateTemplate("Shield");
    t->AddComponent<engine::CircleCollider>()->isTrigger = true;
    t->AddComponent<Shield>();
    return t;
  }
  // A 0.6 × 0.6 trigger volume carrying T, at `dx` from the player's feet.
  template <class T>
  T* PickUp(float dx = 0) {
    const engine::Vec3 at = P()->Owner()->Position();
    return Zone("PickUp", {at.x + dx, at.y}, {0.6f, 0.6f}, "Untagged")->AddComponent<T>();
  }
  // One hit on the player through its own damage call.
  void Hurt(float damage) { P()->TakeDamage(damage, {0, 0}, nullptr, P()->Owner()->Position()); }
  // The scene's shield (not the template), or null.
  Shield* ActiveShield() {
    for (Shield* s : engine.FindAll<Shield>())
      if (!s->Owner()->IsTemplate()) return s;
    return nullptr;
  }

  engine::LogCapture logs;
};

}  // namespace game::testing
