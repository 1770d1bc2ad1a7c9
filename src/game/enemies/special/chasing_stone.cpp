/*
 * Moves the stone each frame, either along a direction fixed when it was aimed or straight at the
 * current player, and breaks it on the first damage. Init may set the aim beforehand; OnStart then
 * fills in only a direction that is still zero. A homing stone that gets close gives up the chase
 * for good and goes on along that stored direction.
 */
#include "game/enemies/special/chasing_stone.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

using engine::Vec2;

namespace {

// Points that almost coincide give a zero vector instead of a division by zero, and OnStart takes
// zero to mean not yet aimed.
Vec2 UnitTowards(Vec2 from, Vec2 to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float d = std::sqrt(dx * dx + dy * dy);
  return d < 0.00001f ? Vec2{0, 0} : Vec2{dx / d, dy / d};
}

}  // namespace

// Note the order: the vertical offset comes first. Without a player the direction stays as it was.
void ChasingStone::Init(float YOffset, float XOffset, bool _isUseRadar) {
  if (const Player* p = CurrentPlayer()) {
    const Vec2 to = p->Owner()->Position().xy() + Vec2{XOffset, YOffset};
    direction = UnitTowards(Owner()->Position().xy(), to);
  }
  isUseRadar = _isUseRadar;
}

void ChasingStone::OnStart() {
  const Player* p = CurrentPlayer();
  player = p ? p->Owner() : nullptr;
  if (p && direction.x == 0 && direction.y == 0)
    direction = UnitTowards(Owner()->Position().xy(), p->Owner()->Position().xy());
  speed = engine::random::Range(speedMin, speedMax);
}

void ChasingStone::OnUpdate() {
  const float step = speed * engine::time::Delta();
  engine::SceneObject* self = Owner();
  const engine::Vec3 me = self->Position();
  // A respawn replaces the player: the stone homes in on whoever plays now.
  const Player* p = CurrentPlayer();
  if (isUseRadar && isChasingPlayer && p) {
    const Vec2 to = p->Owner()->Position().xy();
    const float dx = to.x - me.x, dy = to.y - me.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < 0.1f) {
      isChasingPlayer = false;
      return;
    }
    // Covers one step toward the player, or the whole gap when that is shorter, so the stone can't
    // overshoot: a step of 0.06 at distance 1.2 gives k 0.05.
    const float k = d <= step ? 1.0f : step / d;
    self->SetPosition({me.x + dx * k, me.y + dy * k, 0});
    return;
  }
  self->SetPosition({me.x + direction.x * step, me.y + direction.y * step, me.z});
}

void ChasingStone::TakeDamage(float, Vec2, engine::SceneObject*, engine::Vec3) {
  // Breaking only deactivates the stone, so this test keeps a second hit from repeating the effect
  // and the sound.
  if (!Owner()->ActiveInHierarchy()) return;
  if (engine::SceneObject* fx = ExplosionFx.Get())
    engine::Engine::Get().Instantiate(*fx, Owner()->Position(), engine::Quat::Identity());
  fight::PlaySfx(destroySound, 0.7f);
  Owner()->SetActive(false);
}

void ChasingStone::Describe() {
  engine::Register<ChasingStone>("ChasingStone")
      .Base<engine::Component>()
      .Field("speedMin", &ChasingStone::speedMin)
      .Field("speedMax", &ChasingStone::speedMax)
      .Field("direction", &ChasingStone::direction)
      .Field("ExplosionFx", &ChasingStone::ExplosionFx)
      .Field("destroySound", &ChasingStone::destroySound)
      .Field("radarRadius", &ChasingStone::radarRadius);
}

}  // namespace game
