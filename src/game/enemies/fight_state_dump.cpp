/*
 * Builds a JSON snapshot of the fight by walking the engine's objects and recording those with an
 * Enemy component. StateName turns each enemy's state into text, and GlobalValue supplies the
 * ammunition counts. Three keys of the caller's object are overwritten, while its other keys stay.
 */
#include "game/enemies/fight_state_dump.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/enemies/enemy.h"

namespace game {
namespace {

const char* StateName(ENEMYSTATE s) {
  switch (s) {
    case ENEMYSTATE::IDLE:
      return "IDLE";
    case ENEMYSTATE::ATTACK:
      return "ATTACK";
    case ENEMYSTATE::RUSHINTOPLAYER:
      return "RUSHINTOPLAYER";
    case ENEMYSTATE::WALK:
      return "WALK";
    case ENEMYSTATE::RUN:
      return "RUN";
    case ENEMYSTATE::DEATH:
      return "DEATH";
  }
  // Reached only by a value outside the listed states, which is then reported as idle.
  return "IDLE";
}

}  // namespace

void FillFightStateDump(nlohmann::json& out) {
  nlohmann::json enemies = nlohmann::json::array();
  // Without an engine the array stays empty, but its key is still written.
  if (engine::Engine::Exists())
    for (engine::SceneObject* o : engine::Engine::Get().AllObjects()) {
      // Dead enemies that have not been removed stay in the dump, marked by isDead.
      if (o->IsTemplate() || o->IsRemoved()) continue;
      const Enemy* e = o->GetComponent<Enemy>();
      if (!e) continue;
      const engine::Vec3 p = o->Position();
      enemies.push_back({{"kind", e->Kind().name},
                         {"name", o->Name()},
                         {"position", {p.x, p.y, p.z}},
                         {"health", e->currentHealth},
                         {"state", StateName(e->enemyState)},
                         {"isDead", e->isDead}});
    }
  out["enemies"] = std::move(enemies);
  out["bullets"] = GlobalValue::normalBullet();
  out["grenades"] = GlobalValue::grenade();
}

}  // namespace game
