/*
 * Walks an item along the ground in two steps per frame. OnUpdate picks the direction from the
 * contacts left by the last Move, and OnLateUpdate smooths the speed, applies gravity and moves,
 * which refreshes those contacts for the next frame.
 */
#include "game/items/movers/moving_item.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/player_queries.h"
#include "game/physics/controller_2d.h"
#include "game/player/player.h"
#include "game/util/smooth_damp.h"

namespace game {

void MovingItem::Describe() {
  engine::Register<MovingItem>("MovingItem")
      .Base<engine::Component>()
      .Field("gravity", &MovingItem::gravity)
      .Field("moveSpeed", &MovingItem::moveSpeed)
      .Field("canBeFallDown", &MovingItem::canBeFallDown)
      .Field("soundCollected", &MovingItem::soundCollected)
      .Field("velocity", &MovingItem::velocity)
      .Field("direction", &MovingItem::direction)
      .Field("velocityXSmoothing", &MovingItem::velocityXSmoothing);
}

void MovingItem::OnStart() {
  controller_ = GetComponent<Controller2D>();
  direction = {1, 0};
}

void MovingItem::Turn() {
  direction.x = -direction.x;
  // The scale is mirrored along with the direction, so the item faces the way it walks.
  engine::Vec3 s = Owner()->LocalScale();
  s.x = -s.x;
  Owner()->SetLocalScale(s);
}

void MovingItem::OnUpdate() {
  const Player* p = CurrentPlayer();
  isPlaying_ = p && p->isPlaying;
  if (!isPlaying_) {
    velocity.x = 0;
    return;
  }
  Controller2D* c = controller_.Get();
  if (!c) return;
  const bool right = direction.x > 0;
  const CollisionInfo& hit = c->collisions;
  // Only a wall on the side it is heading for turns the item; otherwise it would flip back while
  // still touching the wall it has just left. The ledge test needs ground below, so an item in the
  // air does not turn for want of ground ahead.
  if ((right && hit.right) || (!right && hit.left) ||
      (!canBeFallDown && hit.below && !c->isGrounedAhead(right)))
    Turn();
}

void MovingItem::OnLateUpdate() {
  Controller2D* c = controller_.Get();
  if (!c) return;
  const float dt = engine::time::Delta();
  // Standing still while the player is not playing: smoothing towards the walking speed would
  // creep on.
  const float target = isPlaying_ ? direction.x * moveSpeed : 0.0f;
  velocity.x =
      SmoothDamp(velocity.x, target, velocityXSmoothing, c->collisions.below ? 0.1f : 0.2f, dt);
  velocity.y -= gravity * dt;
  c->Move({velocity.x * dt, velocity.y * dt, 0}, false);
  // Without this reset, gravity would pile up while the item stands: at 35, one second on the
  // ground would leave a fall speed of 35.
  if (c->collisions.above || c->collisions.below) velocity.y = 0;
}

void MovingItem::OnRemove() {
  if (SoundManager::Instance.Get()) SoundManager::PlaySfx(soundCollected);
}

}  // namespace game
