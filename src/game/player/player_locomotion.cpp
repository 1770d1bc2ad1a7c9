// The player's creation, frame and late-frame updates, and its jump physics.
#include <array>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/animator_ids.h"
#include "game/camera/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"
#include "game/core/level_manager.h"
#include "game/core/player_queries.h"
#include "game/player/player.h"
#include "game/player/traversal/player_check_ladder_zone.h"
#include "game/util/smooth_damp.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

// The animator parameters set every frame, by id: looked up again only when the player's
// animator or its controller changes.
enum AnimParam {
  kSpeed,
  kHeightSpeed,
  kIsGrounded,
  kIsWall,
  kIsInWater,
  kIsClimbLadder,
  kIsClimbing8Ladder,
  kRunning,
  kIsSliding,
  kIsClimbOnTop,
  kHangingRope,
  kRopeSwing,
  kIsDragging,
  kInputX,
  kInputY,
  kAnimParamCount
};
const std::array<int, kAnimParamCount>& AnimIds(const engine::Animator& a) {
  // The names must stay in the order of AnimParam, because the enum values index the ids; a name
  // added in one place alone would shift every later parameter.
  static engine::AnimatorIds<kAnimParamCount> ids(
      {"speed", "height_speed", "isGrounded", "isWall", "isInWater", "isClimbLadder",
       "isClimbing8Ladder", "running", "isSliding", "isClimbOnTop", "hangingRope", "ropeSwing",
       "isDragging", "inputX", "inputY"});
  return ids.Of(a);
}

constexpr uint32_t kLayer10 = 0x400;

// Without a game manager the game counts as not playing, and OnLateUpdate then keeps the player
// from moving sideways.
bool GamePlaying() {
  GameManager* gm = GameManager::Instance.Get();
  return gm && gm->State == GameState::Playing;
}

}  // namespace

void Player::OnCreate() {
  engine::SceneObject* self = Owner();
  Vec3 p = self->Position();
  self->SetPosition({p.x, p.y, -1});
  Health = maxHealth;
  controller = GetComponent<Controller2D>();
  // References already set are kept; only empty ones are filled from the children.
  if (!anim) anim = GetComponentInChildren<engine::Animator>();
  if (!imageCharacterSprite)
    imageCharacterSprite = GetComponentInChildren<engine::SpriteRenderer>();
  SetupParameter();
  isPlaying = false;
  allowMoving = true;

  // A copy of a created player (the respawn template) already carries its two sources.
  engine::AudioSource* steps = footstepSource_.Get();
  if (!steps || steps->Owner() != self) steps = self->AddComponent<engine::AudioSource>();
  steps->clip = walkSound;
  steps->pitch = walkSoundSpeed;
  steps->loop = true;
  // The walking loop runs silently from the start. OnUpdate only raises or lowers its volume, so
  // steps begin and end without restarting the clip.
  steps->volume = 0;
  if (walkSound) steps->Play();
  footstepSource_ = steps;
  if (!sfxSource_ || sfxSource_->Owner() != self)
    sfxSource_ = self->AddComponent<engine::AudioSource>();
}

void Player::OnStart() {
  numberOfJumpLeft = numberOfJumpMax;
  playerCheckLadderZone = GetComponent<ILadderClimbing>();
  // From here on the manager can deliver game events such as IPause, ISuccess and IOnRespawn to
  // this player.
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddListener(this);
}

bool Player::isFacingRight() const {
  const bool ownRight = Owner()->LocalScale().x > 0;
  if (isHaningRope) {
    if (engine::SceneObject* rope = ropePoint.Get()) {
      const bool ropeFlipped = rope->Root()->LocalScale().x < 0;
      // A flipped rope mirrors the player hanging on it: an own scale of 1 under a rope root of -1
      // faces left, and -1 under -1 faces right.
      return ropeFlipped != ownRight;
    }
  }
  return ownRight;
}

bool Player::isGrounded() const {
  Controller2D* c = controller.Get();
  // Describes the controller's last collision result. In OnUpdate that is from the previous
  // frame's Move, since this frame's Move comes in OnLateUpdate.
  return c && c->collisions.below;
}

void Player::SetupParameter() {
  // An override wins over the water set, and the water set over the ground one. Whoever changes
  // PlayerState or the override must call SetupParameter for it to take effect.
  const PlayerParameter& set = useOverrideParameter                      ? overrideZoneParameter
                               : PlayerState == game::PlayerState::Water ? WaterZoneParameter
                                                                         : GroundParameter;
  moveSpeed = set.moveSpeed;
  maxJumpHeight = set.maxJumpHeight;
  minJumpHeight = set.minJumpHeight;
  timeToJumpApex = set.timeToJumpApex;
  // In double, so that the defaults come out as the round -37.5 and 15 rather than -37.499996.
  const double apex = timeToJumpApex;
  // These follow from constant acceleration. A height of 3 reached in 0.4 s gives g = -6 / 0.16 =
  // -37.5 and a jump speed of 37.5 * 0.4 = 15; a minimum height of 1 gives the square root of 75,
  // about 8.66.
  const double g = -(2.0 * maxJumpHeight) / (apex * apex);
  gravity = originalGravity = static_cast<float>(g);
  maxJumpVelocity = static_cast<float>(std::fabs(g) * apex);
  minJumpVelocity = static_cast<float>(std::sqrt(2.0 * std::fabs(g) * minJumpHeight));
  engine::log::Info(engine::fmt::Str("Gravity: ", gravity, "  Jump Velocity: ", maxJumpVelocity));
  // Entering water brakes the fall; leaving it gives a small hop.
  if (PlayerState != game::PlayerState::Ground)
    velocity.y *= 0.1f;
  else
    velocity.y = minJumpVelocity;
  // A player that is not yet or no longer playing gets no hop from a change of parameters.
  if (!isPlaying) velocity.y = 0;
}

void Player::OnUpdate() {
  if (isFrozen || isInTheCannon) return;
  engine::SpriteRenderer* sprite = imageCharacterSprite.Get();
  if (isPlaying && !isInCannon && sprite && !sprite->Component::Enabled()) sprite->SetEnabled(true);
  // Runs before the animation and movement steps, so collisions are back in the same frame in
  // which the box is found clear.
  LadderFallOffEnds();

  HandleAnimation();
  UpdatePhysicsLayers();

  accGrounedOverride = 0;
  const float dt = engine::time::Delta();
  const bool grounded = isGrounded();
  // After a cannon shot the horizontal speed is left alone, or the smoothing would pull it towards
  // the input. Landing clears the flag below.
  if (!isCannonFiring) {
    const float target = input.x * moveSpeed * mulSpeedc;
    const float smoothTime = !grounded                 ? accelerationTimeAirborne
                             : accGrounedOverride != 0 ? accGrounedOverride
                                                       : accelerationTimeGrounded;
    velocity.x = SmoothDamp(velocity.x, target, velocityXSmoothing, smoothTime, dt);
  }

  // Has to follow the smoothing, because it replaces velocity.x for a climber.
  LadderFrame();

  // A climber holds the speed its controls gave: no gravity on a ladder.
  if (isClimbOnTop)
    velocity.y = 0;
  else if (!isClimbing())
    velocity.y += gravity * dt;

  // The flag makes a landing happen once: sound, end of climbing and contact are handled in the
  // first grounded frame. It is cleared only in the air at a vertical speed above 0.5, so a brief
  // loss of ground contact does not count as a new landing.
  if (grounded && !isPlayedLandSound) {
    isPlayedLandSound = true;
    isCannonFiring = false;
    StopClimbing();
    PlaySfx(landSound, landSoundVolume);
    if (engine::SceneObject* hitObj = controller->collisions.ClosestHit.Object()) {
      if (auto* contact = hitObj->GetComponent<IPlayerContactEvent>()) {
        contact->OnPlayerContact(CONTACT_POS::Above, Owner()->Position().xy());
        // Bounces the player off the object it landed on; with a minJumpVelocity of 8 this adds 12
        // upwards.
        AddForce(0, 1.5f * minJumpVelocity);
      }
    }
  } else if (!grounded && std::fabs(velocity.y) > 0.5f) {
    isPlayedLandSound = false;
  }

  CheckContactEnemy();

  if (engine::AudioSource* steps = footstepSource_.Get()) {
    // Uses the real speed rather than the input, so the steps go on while the player slows down
    // and stop below 0.1, in the air or when running.
    const bool walking =
        GlobalValue::isSound && std::fabs(velocity.x) > 0.1f && !isRunning && isGrounded();
    steps->volume = walking ? walkSoundVolume : 0;
  }
}

void Player::HandleAnimation() {
  const bool climbing = isClimbing();
  const bool eight = climbing && !isClimbingOrdinaryLadder();
  // Written before the animator check, so the ladder component learns of an 8-direction climb even
  // when there is no animator.
  if (PlayerCheckLadderZone* l = LadderChecker()) l->isClimbingLadder8Dir = eight;
  engine::Animator* a = anim.Get();
  if (!a) return;
  const std::array<int, kAnimParamCount>& n = AnimIds(*a);
  a->SetFloat(n[kSpeed], std::fabs(velocity.x));
  a->SetFloat(n[kHeightSpeed], velocity.y);
  a->SetBool(n[kIsGrounded], isGrounded());
  a->SetBool(n[kIsWall], false);
  a->SetBool(n[kIsInWater], PlayerState == game::PlayerState::Water);
  // The two climbing flags exclude each other: eight implies climbing, so an ordinary ladder sets
  // the first and an 8-direction one the second.
  a->SetBool(n[kIsClimbLadder], climbing && !eight);
  a->SetBool(n[kIsClimbing8Ladder], eight);
  a->SetBool(n[kRunning], isRunning);
  a->SetBool(n[kIsSliding], isSliding);
  a->SetBool(n[kIsClimbOnTop], isClimbOnTop);
  a->SetBool(n[kHangingRope], isRoping || isHaningRope || isGrabRopePoint);
  a->SetFloat(n[kRopeSwing], ropeSwing);
  a->SetBool(n[kIsDragging], isDragging);
  a->SetInteger(n[kInputX], static_cast<int>(input.x));
  a->SetInteger(n[kInputY], static_cast<int>(input.y));
}

void Player::UpdatePhysicsLayers() {
  Controller2D* c = controller.Get();
  if (!c) return;
  engine::SceneObject* self = Owner();
  engine::SpriteRenderer* sprite = imageCharacterSprite.Get();
  // Hiding comes before all other cases: the player is drawn in the hiding zone's sorting layer,
  // and the return leaves its object layer unchanged.
  if (IsHidden(*this)) {
    c->collisionMask.value &= ~kLayer10;
    if (sprite) {
      sprite->sortingLayer = "HidingZone";
      sprite->sortingOrder = 1;
    }
    return;
  }
  if (sprite) {
    sprite->sortingLayer = "Player";
    sprite->sortingOrder = 1;
  }
  const GameLayers& layers = Layers();
  const int enemy = layers.enemy;
  // A layer that does not exist is negative and cannot be shifted by, so it becomes an empty bit
  // that leaves the mask as it was.
  const uint32_t enemyBit = enemy >= 0 ? (1u << enemy) : 0u;
  const int ignoreAll = layers.ignoreAll;
  if (isBlinking) {
    // A blinking player walks through enemies on the ground but still collides with them in the
    // air, so it can land on them.
    if (isGrounded())
      c->collisionMask.value &= ~enemyBit;
    else
      c->collisionMask.value |= enemyBit;
    if (ignoreAll >= 0) self->SetLayer(ignoreAll);
  } else if (goThroughEnemy) {
    c->collisionMask.value &= ~enemyBit;
    if (ignoreAll >= 0) self->SetLayer(ignoreAll);
  } else {
    // Puts back the bit that hiding took out of the mask.
    c->collisionMask.value |= kLayer10;
    if (layers.player >= 0) self->SetLayer(layers.player);
  }
}

void Player::OnLateUpdate() {
  if (isFrozen || isInTheCannon) return;
  GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->State == GameState::GameOver) return;
  Controller2D* c = controller.Get();
  if (!c) return;

  CheckClimbOnTop();
  if (!isPlaying || !GamePlaying()) velocity.x = 0;
  // Held in a cannon or on a rope, the player must not move by its own speed. Clearing it each
  // frame also keeps gravity from building up and being released on letting go.
  if (isInCannon || isRoping || isHaningRope || isGrabRopePoint) velocity = Vec3{};
  if (!allowMoving) velocity.x = 0;
  // Needs to run before the displacement is worked out, since it removes speed that would lead out
  // of the camera's bounds.
  ApplyCameraLimits();

  const float dt = engine::time::Delta();
  const float k = isDragging ? 0.5f : 1.0f;
  // Dragging halves the distance, not the stored speed: 4 units per second over 0.02 s moves 0.04
  // instead of 0.08.
  Vec3 displacement = velocity * (dt * k);
  Vec2 moveInput = input;
  if (inverseGravity) {
    // Velocity stays in the player's own sense of up, so jumps and gravity need no special case;
    // only the values handed to the controller are turned over.
    displacement.y = -displacement.y;
    moveInput.y = -moveInput.y;
  }
  c->Move(displacement, moveInput, false, false);
  HoldRopePoint();

  // Move has just renewed the collisions. Without these resets gravity would pile up on a standing
  // player, and a bumped head would stick to the ceiling until the rise was used up.
  if (c->collisions.above) {
    velocity.y = 0;
    CheckBox();
  } else if (c->collisions.below) {
    velocity.y = 0;
  }
  // Comes after the reset above, so the speed a spring gives survives into the next frame instead
  // of being cleared.
  if (isGrounded() && velocity.y <= 0) {
    allowClimpOnTopAgain = true;
    if (isPlaying) {
      CheckSpring();
      CheckBridge();
    }
  }
}

void Player::CheckClimbOnTop() {
  Controller2D* c = controller.Get();
  auto ceilingAbove = [&] {
    engine::RaycastHit2D hit =
        engine::physics::Raycast(Owner()->Position().xy(), Vec2{0, 1}, 2, c->collisionMask);
    return hit && hit.collider->Owner()->CompareTag("ClimbOnTop");
  };
  if (isClimbOnTop && !ceilingAbove()) isClimbOnTop = false;
  // The caller has checked the controller. Letting go leaves allowClimpOnTopAgain false until the
  // player has been on the ground, so a player that drops off is not caught by the same ceiling
  // again.
  if (c->collisions.above && allowClimpOnTopAgain && ceilingAbove()) {
    isClimbOnTop = true;
    allowClimpOnTopAgain = false;
  }
}

void Player::ApplyCameraLimits() {
  CameraFollow* cam = CameraFollow::Instance.Get();
  if (!cam) return;
  // From the box where it stands now: the stored corners lag behind placements made outside a
  // move (a respawn, a teleport) and are unset before a new player's first move.
  controller->UpdateRaycastOrigins();
  const RaycastOrigins& o = controller->raycastOrigins;
  // Only speed leading further out is removed, so a player already past the edge can still walk
  // back in.
  if ((o.bottomLeft.x < cam->_min.x && velocity.x < 0) ||
      (o.bottomRight.x > cam->_max.x && velocity.x > 0))
    velocity.x = 0;
  if (o.topRight.y > cam->_max.y && velocity.y > 0) {
    velocity.y = 0;
  } else if (o.topRight.y < cam->_min.y && velocity.y < 0) {
    // The top of the box is below the lower limit and the player is falling, so it has left the
    // view completely.
    if (LevelManager* lm = LevelManager::Instance.Get()) lm->KillPlayer();
  }
}

}  // namespace game
