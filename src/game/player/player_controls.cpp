// Operations the input component calls, and the player's small state operations.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/player/attacks/melee_attack.h"
#include "game/player/player.h"
#include "game/player/traversal/rope_ui.h"

namespace game {

using engine::Vec3;

// The direction stays in input until StopMove or another direction replaces it; OnUpdate turns it
// into speed each frame. While dragging, the player keeps its facing and can so walk backwards.
void Player::MoveLeft() {
  if (!isPlaying || LadderRefusesSideMove(-1)) return;
  input = {-1, 0};
  if (!isDragging && isFacingRight()) Flip();
}

void Player::MoveRight() {
  if (!isPlaying || LadderRefusesSideMove(1)) return;
  input = {1, 0};
  if (!isDragging && !isFacingRight()) Flip();
}

void Player::MoveUp() {
  // False means the player stands on the ground in a ladder zone with no ladder above, and the
  // press is then ignored. Outside a ladder zone the answer is true, so input still points up.
  if (!LadderMoveUp()) return;
  isClimbOnTop = false;
  input = {0, 1};
}

void Player::MoveDown() {
  if (isPlaying) {
    isClimbOnTop = false;
    LadderMoveDown();
  }
  input = {0, -1};
}

bool Player::isClimbing() const {
  const ILadderClimbing* ladder = playerCheckLadderZone.Get();
  return ladder && ladder->IsClimbing();
}

bool Player::isClimbingOrdinaryLadder() const {
  const ILadderClimbing* ladder = playerCheckLadderZone.Get();
  return ladder && ladder->IsClimbing() && !ladder->IsOnEightDirectionLadder();
}

void Player::StopMove() {
  input = {0, 0};
  // Off a ladder the smoothing in OnUpdate brings the speed down. A climber has no gravity and
  // keeps its vertical speed, so without this reset it would go on climbing after the key is
  // released.
  if (isPlaying && isClimbing()) {
    velocity.x = 0;
    velocity.y = 0;
  }
}

void Player::StopLadder() {
  if (isPlaying && !isGrounded()) {
    velocity.x = 0;
    velocity.y = 0;
  }
}

// The order matters: grabbing a rope ahead uses up the press, then any rope is let go, then the
// ladder gets its say, and only after that is the jump chosen by ground, water or air.
void Player::Jump() {
  engine::log::Info("Jump");
  if (!isPlaying || CheckRopeGrabFoward()) return;
  if (isRoping || isHaningRope) {
    ExitTheRope();
    if (RopeUI* ui = RopeUI::instance.Get()) ui->ExitRope();
  }
  if (isGrabRopePoint) LetGoRopePoint();
  if (LadderJump()) return;

  if (isGrounded() && PlayerState == game::PlayerState::Ground) {
    velocity.y = maxJumpVelocity;
    SpawnEffect(JumpEffect);
    PlaySfx(jumpSound, jumpSoundVolume);
    numberOfJumpLeft = numberOfJumpMax;
  } else if (PlayerState == game::PlayerState::Water) {
    velocity.y = minJumpVelocity;
    PlaySfx(waterIN, 0.25f);
  } else {
    // The jump from the ground counts towards numberOfJumpMax. With a maximum of 2 it sets the
    // counter to 2, the first press in the air makes it 1 and jumps, and the second makes it 0 and
    // does nothing.
    numberOfJumpLeft--;
    if (numberOfJumpLeft >= 1) {
      velocity.y = minJumpVelocity;
      AnimSetTrigger("doubleJump");
      SpawnEffect(JumpEffect);
      PlaySfx(jumpSound, jumpSoundVolume);
    }
  }
  isClimbOnTop = false;
}

void Player::JumpOff() {
  if (!isPlaying) return;
  // Caps a rise, which makes a short press a lower jump. With a cap of 8, a speed of 15 becomes 8,
  // while 5 or a falling -3 stays as it is.
  velocity.y = std::min(velocity.y, minJumpVelocity);
}

void Player::Flip() {
  // The sign of the x scale is the facing itself: isFacingRight reads it back, so there is no
  // separate flag to keep in step.
  Vec3 s = Owner()->LocalScale();
  s.x = -s.x;
  Owner()->SetLocalScale(s);
}

void Player::SetOverrideParameter(const PlayerParameter& overrideParameter, bool isUsed,
                                  game::PlayerState zone) {
  // These values are only stored. Speeds, gravity and jump velocities keep their old numbers until
  // SetupParameter runs.
  overrideZoneParameter = overrideParameter;
  useOverrideParameter = isUsed;
  PlayerState = zone;
}

void Player::SetForce(float x, float y) {
  // A swing in progress is not knocked back.
  if (auto* melee = GetComponent<game::MeleeAttack>(); melee && melee->IsSwinging()) return;
  velocity = Vec3{x, y, 0};
}

void Player::AddForce(float x, float y) {
  engine::log::Info("AddForce");
  velocity += Vec3{x, y, 0};
}

void Player::AddHorizontalForce(float speed) {
  // Moves the object directly, without touching velocity or going through the controller's Move.
  Owner()->Translate(Vec3{speed * engine::time::Delta(), 0, 0}, engine::Space::Self);
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
  StartRoutine(SpeedBoostCo(Xspeed, time, allowEffect));
}

engine::Routine Player::SpeedBoostCo(float Xspeed, float time, bool allowEffect) {
  XXspeed = Xspeed;
  XXtime = time;
  isBoostSpeed = true;
  // OnUpdate multiplies the target speed by this: with a moveSpeed of 4, a boost of 1.5 aims for 6
  // until the wait is over and the factor returns to 1.
  mulSpeedc = Xspeed;
  forceShadowFX = allowEffect;
  co_await engine::WaitForSeconds(time);
  mulSpeedc = 1;
  isBoostSpeed = false;
}

void Player::Forzen(bool freeze) {
  // Both frame updates return at once while this is set, so the velocity is kept and carries on
  // after thawing; the animator is switched off to hold the pose.
  isFrozen = freeze;
  if (engine::Animator* a = anim.Get()) a->SetEnabled(!freeze);
}

void Player::PausePlayer(bool pause) {
  // Must come before isPlaying changes, because StopMove clears a climber's speed only while the
  // player is playing.
  StopMove();
  isPlaying = !pause;
}

void Player::EnterGravityZone() {
  inverseGravity = true;
  if (Controller2D* c = controller.Get()) c->inverseGravity = true;
  Vec3 s = Owner()->LocalScale();
  // Taking the absolute value first makes a second entry harmless, where a plain sign change would
  // turn the player upright again. Velocity keeps its usual sign; OnLateUpdate inverts the
  // vertical displacement.
  s.y = -std::abs(s.y);
  Owner()->SetLocalScale(s);
}

void Player::ExitGravityZone() {
  inverseGravity = false;
  if (Controller2D* c = controller.Get()) c->inverseGravity = false;
  Vec3 s = Owner()->LocalScale();
  s.y = std::abs(s.y);
  Owner()->SetLocalScale(s);
}

bool Player::isUsingActions() const {
  const GameManager* gm = GameManager::Instance.Get();
  return godByPowerUp_ || (gm && (gm->isInDialogue || gm->isUsingShield));
}

void Player::AnimSetTrigger(const std::string& name) {
  if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}

void Player::AnimSetBool(const std::string& name, bool value) {
  if (engine::Animator* a = anim.Get()) a->SetBool(name, value);
}

void Player::SetFinishAnim() {
  AnimSetTrigger("showUp");
}

void Player::StopClimbLadderCo() {
  velocity.y = 0;
}

void Player::SpawnEffect(const engine::ObjectRef& effect) {
  engine::SceneObject* tpl = effect.Get();
  if (!tpl) return;
  engine::Engine::Get().Instantiate(*tpl, Owner()->Position(), Owner()->Rotation());
}

void Player::PlaySfx(const Clip& clip, float volume) {
  if (!clip || !GlobalValue::isSound) return;
  if (engine::AudioSource* src = sfxSource_.Get()) src->PlayOneShot(clip, volume);
}

// --- game events ---

void Player::IPause() {
  StopMove();
}

void Player::ISuccess() {
  StopMove();
  if (engine::AudioSource* steps = footstepSource_.Get()) steps->volume = 0;
  isPlaying = false;
  AnimSetTrigger("finish");
  PlaySfx(finishSound, 1);
}

void Player::IGameOver() {
  isBoostSpeed = false;
  mulSpeedc = 1;
}

void Player::IOnRespawn() {
  engine::SceneObject* self = Owner();
  // The event can reach a player whose object is gone or already removed; such a player must not
  // be reactivated.
  if (!self || self->IsRemoved()) return;
  self->SetActive(true);
  if (engine::SpriteRenderer* sprite = imageCharacterSprite.Get()) {
    sprite->SetEnabled(true);
    sprite->color = engine::Color::White();
  }
  isRoping = isHaningRope = isGrabRopePoint = false;
  // Detaches the player from whatever it was attached to before its rotation and depth are reset,
  // so that a parent no longer carries it along.
  self->SetParent(nullptr, true);
  self->SetRotation(engine::Quat::Identity());
  if (engine::Animator* a = anim.Get()) a->speed = 1;
  Vec3 p = self->Position();
  self->SetPosition({p.x, p.y, -1});
  const int playerLayer = engine::Layers::NameToLayer("Player");
  GameManager* gm = GameManager::Instance.Get();
  // The layer is set on the manager's current player, which need not be this object.
  if (playerLayer >= 0 && gm)
    if (game::Player* current = gm->Player.Get()) current->Owner()->SetLayer(playerLayer);
  if (isFrozen) Forzen(false);
}

}  // namespace game
