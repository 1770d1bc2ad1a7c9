/*
 * Overlaps the player's box with the ladder layers on each update and stores the outcome in
 * isInLadderZone and currentLadder. Finding a ladder does not begin a climb: the methods here
 * clear isClimbing but do not set it. The point and ray queries run on demand and leave that state
 * unchanged, while the eight-direction test relies on currentLadder from the latest update.
 */
#include "game/player/traversal/player_check_ladder_zone.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/player/player.h"
#include "game/player/traversal/ladder_8_dirs_zone.h"

namespace game {

using engine::Vec2;

void PlayerCheckLadderZone::OnStart() {
  if (!player) player = GetComponent<Player>();
}

// Prefers the box collider and falls back to any other. On false, `out` is left unwritten, so
// callers must test the result first.
bool PlayerCheckLadderZone::PlayerBounds(engine::Bounds2& out) const {
  const engine::Collider* box = GetComponent<engine::BoxCollider>();
  if (!box) box = GetComponent<engine::Collider>();
  if (!box) return false;
  out = box->GetBounds();
  return true;
}

void PlayerCheckLadderZone::OnUpdate() {
  engine::Bounds2 b;
  engine::Collider* ladder = nullptr;
  // While fallingOffFromLadder is set the query is skipped, so the state below is cleared even if
  // the box still overlaps a ladder.
  if (!fallingOffFromLadder && PlayerBounds(b))
    ladder = engine::physics::OverlapBox(b.Center(), b.Size(), 0, layerAsLadder);
  if (!ladder) {
    isInLadderZone = false;
    isClimbing = false;
    currentLadder = nullptr;
    return;
  }
  isInLadderZone = true;
  currentLadder = ladder->Owner();
}

bool PlayerCheckLadderZone::checkLadderWithPoint(Vec2 point) const {
  return engine::physics::OverlapCircle(point, 0.01f, layerAsLadder) != nullptr;
}

bool PlayerCheckLadderZone::isLadderAbove() const {
  engine::Bounds2 b;
  if (!PlayerBounds(b)) return false;
  const Vec2 from{Owner()->Position().x, b.max.y};
  return static_cast<bool>(engine::physics::Raycast(from, Vec2{0, 1}, 0.1f, layerAsLadder));
}

// With the bottom of the box at y = 2, the ray starts at 1.5 and ends at 1.4.
bool PlayerCheckLadderZone::isLadderBelow() const {
  engine::Bounds2 b;
  if (!PlayerBounds(b)) return false;
  const Vec2 from{Owner()->Position().x, b.min.y - 0.5f};
  return static_cast<bool>(engine::physics::Raycast(from, Vec2{0, -1}, 0.1f, layerAsLadder));
}

bool PlayerCheckLadderZone::isEightDirectionLadder() const {
  const engine::SceneObject* ladder = currentLadder.Get();
  return ladder && ladder->GetComponent<Ladder8DirsZone>() != nullptr;
}

// Unlike the reset in OnUpdate, this also drops isClimbingLadder8Dir. If the box still overlaps a
// ladder, the next update finds it again unless fallingOffFromLadder is set.
void PlayerCheckLadderZone::ClearLadder() {
  isInLadderZone = false;
  isClimbing = false;
  isClimbingLadder8Dir = false;
  currentLadder = nullptr;
}

void PlayerCheckLadderZone::Describe() {
  engine::Register<PlayerCheckLadderZone>("PlayerCheckLadderZone")
      .Base<engine::Component>()
      .Field("layerAsLadder", &PlayerCheckLadderZone::layerAsLadder)
      .Field("climbSpeed", &PlayerCheckLadderZone::climbSpeed)
      .Field("isInLadderZone", &PlayerCheckLadderZone::isInLadderZone)
      .Field("isClimbing", &PlayerCheckLadderZone::isClimbing)
      .Field("isClimbingLadder8Dir", &PlayerCheckLadderZone::isClimbingLadder8Dir)
      .Field("fallingOffFromLadder", &PlayerCheckLadderZone::fallingOffFromLadder);
}

}  // namespace game
