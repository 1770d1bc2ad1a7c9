/*
 * Spawns minions at random intervals, limited by how many earlier ones are still active. The
 * caller asks CanCallMinion first, since CallMinion itself checks neither the limit nor the delay.
 * CallMinion picks a spot ahead, looks for ground below it and either places the minion or
 * schedules itself again. The shared state is listEnemy for the count, isSpawning for a call in
 * progress, and lastCallTime with delaySpawn for the next permitted time.
 */
#include "game/enemies/smart/enemy_call_minion.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace game {

void EnemyCallMinion::OnStart() {
  delaySpawn = engine::random::Range(delayCallMin, delayCallMax);
  listEnemy.clear();
}

int EnemyCallMinion::numberEnemyLive() const {
  int n = 0;
  for (const engine::ObjectRef& r : listEnemy)
    if (engine::SceneObject* o = r.Get())
      if (o->ActiveInHierarchy() && !o->IsRemoved()) ++n;
  return n;
}

bool EnemyCallMinion::CanCallMinion() const {
  if (isSpawning || numberEnemyLive() >= numberMinionMax) return false;
  return engine::time::Now() >= lastCallTime + delaySpawn;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
  isSpawning = true;
  const engine::Vec3 me = Owner()->Position();
  const float s = isFacingRight ? 1.0f : -1.0f;
  // With the owner at x = 10 and distances 1 and 3, the spot lies between 11 and 13 facing right,
  // and between 9 and 7 facing left.
  const float x = engine::random::Range(me.x + s * distanceMin, me.x + s * distanceMax);
  // Starting one unit above the owner's position lets slightly higher ground be found; the ray
  // ends nine units below it.
  engine::RaycastHit2D hit = engine::physics::Raycast({x, me.y + 1}, {0, -1}, 10, layerAsGround);
  if (!hit) {
    // isSpawning stays true until a retry succeeds, so CanCallMinion refuses a second call
    // meanwhile. Each retry keeps the facing but draws a new spot.
    Invoke("CallMinion", 0.1f, engine::MethodArg(isFacingRight));
    return;
  }
  // Called minions that are gone no longer count; forget them so the list stays short.
  std::erase_if(listEnemy, [](const engine::ObjectRef& r) {
    engine::SceneObject* o = r.Get();
    return !o || o->IsRemoved();
  });
  if (engine::SceneObject* tpl = minion.Get())
    if (engine::SceneObject* m = engine::Engine::Get().Instantiate(
            *tpl, {hit.point.x, hit.point.y + 0.1f, 0}, engine::Quat::Identity()))
      listEnemy.push_back(m);
  isSpawning = false;
  lastCallTime = static_cast<float>(engine::time::Now());
  // A new delay is drawn after each completed call, so the intervals vary.
  delaySpawn = engine::random::Range(delayCallMin, delayCallMax);
}

void EnemyCallMinion::Describe() {
  engine::Register<EnemyCallMinion>("EnemyCallMinion")
      .Base<engine::Component>()
      .Field("minion", &EnemyCallMinion::minion)
      .Field("layerAsGround", &EnemyCallMinion::layerAsGround)
      .Field("delayCallMin", &EnemyCallMinion::delayCallMin)
      .Field("delayCallMax", &EnemyCallMinion::delayCallMax)
      .Field("distanceMin", &EnemyCallMinion::distanceMin)
      .Field("distanceMax", &EnemyCallMinion::distanceMax)
      .Field("numberMinionMax", &EnemyCallMinion::numberMinionMax)
      .Method("CallMinion", &EnemyCallMinion::CallMinion);
}

}  // namespace game
