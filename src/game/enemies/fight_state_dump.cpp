/*
 * Builds a JSON snapshot of the fight from the live scene and changes no enemy while doing so. One
 * pass over the scene objects turns each recognised enemy into a record, with small helpers
 * translating each family's own flags into shared state words. A second pass adds the defeated
 * enemies whose objects are gone, using the data recorded for them, so both passes must produce
 * the same six keys. The saved ammunition counts are written last, even when no engine exists.
 */
#include "game/enemies/fight_state_dump.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/global_value.h"
#include "game/enemies/defeated_enemies.h"
#include "game/enemies/enemy.h"
#include "game/enemies/walkers/bird_ai.h"
#include "game/enemies/walkers/enemy_ai.h"
#include "game/enemies/walkers/fish_ai.h"
#include "game/enemies/walkers/monster_iv.h"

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
  // Reached only by a value outside the enumerators. With no default case in the switch, compilers
  // can still warn when a new state is left out.
  return "IDLE";
}

// A walker's state in the same words as the configurable enemies', plus its own: knocked back
// by a hit, stunned (a snail in its shell), a bird chasing the player.
const char* WalkerState(const EnemyAI& w) {
  // The order sets which flag wins: a stunned walker that is also not playing reports STUNNED, and
  // a dead one reports DEATH whatever else is set.
  if (w.isDead) return "DEATH";
  if (w.isSocking) return "STUNNED";
  if (!w.isPlaying) return "KNOCKBACK";
  // The cast gives null for a walker that is not a bird, which then falls through to WALK.
  if (const auto* bird = dynamic_cast<const BirdAI*>(&w); bird && bird->isChasing) return "CHASE";
  return "WALK";
}

nlohmann::json Entry(const std::string& kind, const engine::SceneObject& o, float health,
                     const char* state, bool dead) {
  const engine::Vec3 p = o.Position();
  // Each inner pair starts with a string, which makes nlohmann::json build an object; the three
  // coordinates have no such pairs and become an array.
  return {{"kind", kind},     {"name", o.Name()}, {"position", {p.x, p.y, p.z}},
          {"health", health}, {"state", state},   {"isDead", dead}};
}

}  // namespace

void FillFightStateDump(nlohmann::json& out) {
  // Made an array at once, so that a scene without enemies gives [] and not null.
  nlohmann::json enemies = nlohmann::json::array();
  if (engine::Engine::Exists()) {
    for (engine::SceneObject* o : engine::Engine::Get().AllObjects()) {
      if (o->IsTemplate() || o->IsRemoved()) continue;
      // The first matching component decides, so an object gives at most one record even if it
      // carries several of these types.
      if (const Enemy* e = o->GetComponent<Enemy>()) {
        enemies.push_back(Entry(e->Kind().name, *o, static_cast<float>(e->currentHealth),
                                StateName(e->enemyState), e->isDead));
      } else if (const EnemyAI* w = o->GetComponent<EnemyAI>()) {
        // Walkers that count hits report the hits left, so 3 remaining hits appear as health 3.0;
        // the others report currentHealth.
        const float health = w->healthType == EnemyAI::HealthType::HitToKill
                                 ? static_cast<float>(w->currentHitLeft)
                                 : w->currentHealth;
        enemies.push_back(Entry(w->Kind().name, *o, health, WalkerState(*w), w->isDead));
      } else if (const MonsterIV* m = o->GetComponent<MonsterIV>()) {
        const engine::Rigidbody* body = m->rig.Get();
        // A living monster counts as idle while its body is kinematic; one without a body reports
        // ATTACK.
        const char* state = m->isDead ? "DEATH" : (body && body->IsKinematic() ? "IDLE" : "ATTACK");
        enemies.push_back(Entry(m->Kind().name, *o, m->isDead ? 0.0f : 1.0f, state, m->isDead));
      } else if (const FishAI* f = o->GetComponent<FishAI>()) {
        // Any hit puts a fish away: an inactive fish is a dead one.
        const bool dead = !o->ActiveSelf();
        enemies.push_back(
            Entry(f->Kind().name, *o, dead ? 0.0f : 1.0f, dead ? "DEATH" : "WALK", dead));
      }
    }
    // Bodies already removed stay listed where they fell.
    if (const DefeatedEnemies* defeated = DefeatedEnemies::Current())
      for (const DefeatedEnemies::Entry& d : defeated->Entries()) {
        const engine::SceneObject* o = d.object.Get();
        // An object that still exists was handled by the pass above, so listing it here too would
        // show the same enemy twice.
        if (o && !o->IsRemoved()) continue;
        const engine::Vec3& p = d.position;
        enemies.push_back({{"kind", d.kind},
                           {"name", d.name},
                           {"position", {p.x, p.y, p.z}},
                           {"health", 0},
                           {"state", "DEATH"},
                           {"isDead", true}});
      }
  }
  // Assigning by key replaces an earlier value of the same name and leaves the other keys of the
  // dump alone.
  out["enemies"] = std::move(enemies);
  out["bullets"] = GlobalValue::normalBullet();
  out["grenades"] = GlobalValue::grenade();
}

}  // namespace game
