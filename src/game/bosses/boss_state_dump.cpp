/*
 * Scans the engine's objects for the first live BOSS_1 of type BOSS and writes a snapshot of its
 * fight into the JSON, stopping at that one.
 */
#include "game/bosses/boss_state_dump.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/bosses/first_boss/boss_1.h"

namespace game {

void FillBossStateDump(nlohmann::json& out) {
  // Written first, so each early exit still leaves the key present as null.
  out["boss"] = nullptr;
  if (!engine::Engine::Exists()) return;
  for (engine::SceneObject* o : engine::Engine::Get().AllObjects()) {
    if (o->IsTemplate() || o->IsRemoved()) continue;
    const BOSS_1* b = o->GetComponent<BOSS_1>();
    if (!b || b->bossType != BOSSTYPE::BOSS) continue;
    // Death is tested first because isPlaying stays true after the boss dies.
    const char* state = b->isDead ? "Dead" : b->isPlaying ? "Fighting" : "Inactive";
    const engine::Vec3 p = o->Position();
    out["boss"] = {{"health", b->currentHealth},
                   {"position", {p.x, p.y}},
                   {"active", o->ActiveInHierarchy()},
                   {"maximum", b->health},
                   {"attack", AttackName(b->currentAttack)},
                   {"state", state}};
    return;
  }
}

}  // namespace game
