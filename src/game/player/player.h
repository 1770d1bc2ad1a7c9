// The character the user steers: movement and jump physics, water, wind and inverted gravity,
// landing and head-bump reactions, animator parameters and sounds, health and death.
//
// The methods live in several sources by concern: player_locomotion.cpp (updates and jump
// physics), player_controls.cpp (operations of the input component), player_contacts.cpp
// (triggers, zones and the objects touched), player_health.cpp (damage, blinking, death).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "game/core/game_state.h"
#include "game/core/interfaces.h"
#include "game/physics/controller_2d.h"
#include "game/player/player_parameter.h"

namespace game {

class PlayerCheckLadderZone;

class Player : public engine::Component, public IListener, public ICanTakeDamage {
 public:
  static void Describe();
  static constexpr int kExecutionOrder = 0;
  using Clip = std::shared_ptr<engine::AudioClip>;

  // --- identity and parameters ---
  int ID = 1;
  game::PlayerState PlayerState = game::PlayerState::Ground;
  PlayerParameter GroundParameter;
  PlayerParameter WaterZoneParameter;
  PlayerParameter overrideZoneParameter;
  bool useOverrideParameter = false;
  float moveSpeed = 3;
  float maxJumpHeight = 3;
  float minJumpHeight = 1;
  float timeToJumpApex = 0.4f;
  float gravity = 0;          // units/s², negative
  float originalGravity = 0;  // units/s², negative
  float maxJumpVelocity = 0;  // units/s
  float minJumpVelocity = 0;  // units/s

  // --- motion state ---
  engine::Vec3 velocity;  // units/s
  float velocityXSmoothing = 0;
  float accelerationTimeAirborne = 0.2f;  // seconds
  float accelerationTimeGrounded = 0.1f;  // seconds
  float accGrounedOverride = 0;           // seconds, 0 when not on a slippery surface
  int numberOfJumpMax = 2;
  int numberOfJumpLeft = 0;
  engine::Vec2 input;
  engine::Ref<Controller2D> controller;
  bool isPlaying = false;
  bool allowMoving = true;
  bool isFrozen = false;
  bool isClimbOnTop = false;
  bool allowClimpOnTopAgain = true;
  bool inverseGravity = false;
  float mulSpeedc = 1;
  bool isBoostSpeed = false;
  bool forceShadowFX = false;
  bool forceGhostFX = false;
  float XXspeed = 1;
  float XXtime = 0;
  bool isRunning = false;
  bool isSliding = false;
  bool isPlayedLandSound = false;
  bool isCannonFiring = false;
  bool isInCannon = false;
  bool isSlidingInTurnel = false;  // sliding through a low tunnel (power-ups wait meanwhile)
  bool isInTheCannon = false;
  bool isDragging = false;
  engine::ObjectRef currentDragObj;
  bool isRoping = false;
  bool isHaningRope = false;
  bool isGrabRopePoint = false;
  engine::ObjectRef ropePoint;
  engine::ObjectRef GrabRopePoint;
  float catchRopePointRate = 0.3f;          // seconds after letting go before a new catch
  double lastLetGoRopePointTime = -1000.0;  // game time of the last let-go
  // Speed of the held grab point along the facing direction (units/s; animator "ropeSwing").
  float ropeSwing = 0;
  bool playerWithPartner = false;
  engine::ObjectRef partnerItem;  // template
  bool goThroughEnemy = false;
  engine::LayerMask contactLayer;

  // --- attacks and traversal (content flags; the attack, ladder and rope kinds act on them) ---
  bool allowWaterZoneShoot = true;
  bool allowPipeShoot = true;  // while hanging under a ceiling
  bool allowHangingRopeShoot = false;
  bool allowRopeType2Shoot = false;  // while holding a grab point
  bool allowPipeGrenade = true;      // no effect
  bool canJumpWhenHidingZone = false;
  bool wallSliding = false;
  // The ladder checker on this object, found on the first frame (null without one).
  engine::Ref<ILadderClimbing> playerCheckLadderZone;

  // --- presentation ---
  engine::Ref<engine::SpriteRenderer> imageCharacterSprite;
  engine::Ref<engine::Animator> anim;
  engine::ObjectRef JumpEffect;  // template
  Clip walkSound;
  float walkSoundSpeed = 1.5f;
  float walkSoundVolume = 0.5f;
  Clip jumpSound;
  float jumpSoundVolume = 0.5f;
  Clip landSound;
  float landSoundVolume = 0.5f;
  Clip waterIN;
  Clip waterOUT;
  engine::ObjectRef waterFX;  // template
  Clip finishSound;
  Clip showUpSound;

  // --- health ---
  int maxHealth = 1000;
  int Health = 0;
  bool GodMode = false;
  // God mode from a power-up: seconds left, what touching an enemy does (0 kill, 1 damage),
  // the damage, and the glow template carried while it lasts.
  float godModeTimeLeft = 0;
  int godmodeType = 0;
  float godmodeDamage = 0;
  engine::ObjectRef godModeFX;
  bool isBlinking = false;
  float blinking = 3;  // seconds
  engine::Color blinkColor{0.2f, 0.2f, 0.2f, 1};
  bool knockBackBeHit = true;
  float damageKnockBackBeHit = 30;
  float knockbackForce = 10;
  engine::ObjectRef HurtEffect;  // template
  Clip hurtSound;
  float hurtSoundVolume = 0.5f;
  Clip deadSound;
  float deadSoundVolume = 0.5f;
  bool bloodScreenFXHit = true;

  // --- engine hooks ---
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // --- state read by other components ---
  // Facing by the sign of the horizontal scale.
  bool isFacingRight() const;
  // Standing on something after the last move.
  bool isGrounded() const;
  // True while a shield is on, god mode runs or a dialogue runs (power-ups refuse then).
  bool isUsingActions() const;
  // Climbing a ladder, as the ladder checker says.
  bool isClimbing() const;
  // Climbing a ladder on which sideways presses only hold (not an 8-direction ladder).
  bool isClimbingOrdinaryLadder() const;

  // --- operations of the input component ---
  // The leave-partner button: a partner character hands back to the main one and leaves its
  // pick-up where it stood, so that it can be taken again.
  void LeavePartner();
  void MoveLeft();
  void MoveRight();
  void MoveUp();
  void MoveDown();
  void StopMove();
  void StopLadder();
  void Jump();
  // The jump button was released: caps the rising speed at minJumpVelocity.
  void JumpOff();
  void Run() {}
  void StopRunning() {}
  void Slide() {}
  void SlideOff() {}
  void UseJetpack() {}
  void StopUseJetpack() {}
  // The attacks (player_attacks.cpp): a melee swing, a shot (or a held charge) and the grenade
  // throw. They act through the attack components on the player's object and refuse in the
  // states the player cannot attack in; without the components they do nothing.
  void MeleeAttack();
  void RangeAttack(bool powerBullet);
  // The shoot button was released or the action buttons were hidden: a held charge is let go.
  void CancelRangeHolding();
  void ThrowGrenade();

  // --- other operations ---
  void Flip();
  // Recomputes gravity and jump speeds from the parameter set in force.
  void SetupParameter();
  void SetOverrideParameter(const PlayerParameter& overrideParameter, bool isUsed,
                            game::PlayerState zone);
  void SetForce(float x, float y);
  void AddForce(float x, float y);
  // Moves along the object's own x axis by speed × frame time, without collision.
  void AddHorizontalForce(float speed);
  void SpeedBoost(float Xspeed, float time, bool allowEffect);
  void Forzen(bool freeze);
  void PausePlayer(bool pause);
  void WaterIn();
  void EnterGravityZone();
  void ExitGravityZone();
  void AnimSetTrigger(const std::string& name);
  void AnimSetBool(const std::string& name, bool value);
  void SetFinishAnim();
  void StopClimbLadderCo();
  // Leaves the zip line or grappling rope: no parent, rotation reset.
  void ExitTheRope();
  // A jump first offers itself to the grappling rope: true if a grab starts or runs.
  bool CheckRopeGrabFoward();
  // Hangs from `point`, unless a grab point was let go less than catchRopePointRate ago.
  void CatchRopePoint(engine::SceneObject* point);
  // Leaves the ladder and falls through what it passes through until the box is clear.
  void JumpOffFromLadder();

  // --- health ---
  void TakeDamage(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                  engine::Vec3 hitPoint) override;
  void TakeDamageFromContactEnemy(float damage, engine::Vec2 force, engine::SceneObject* instigator,
                                  bool ignorePlayerThroughEnemy);
  void Kill();
  void GiveHealth(int hearthToGive, engine::SceneObject* instigator);
  // Blinks for `blinking` seconds; no damage is taken meanwhile.
  void DoBlinking();
  // God mode for `useTime` scaled seconds: no damage and no spikes, a glow and an afterimage
  // trail; enemies touched are killed (`type` 0) or take `damage` (1). A new call restarts
  // the time.
  void InitGodmode(int type, float useTime, float damage);
  // Ends a power-up's god mode at once.
  void EndGodmode();
  // Tells a touching IPlayerContactEvent object on which side the player stands.
  void CheckContactEnemy();

  // --- game events ---
  void IPause() override;
  void ISuccess() override;
  void IGameOver() override;
  void IOnRespawn() override;

 private:
  // Ropes and grab points (player_rope.cpp).
  void LetGoRopePoint();
  void HoldRopePoint();
  engine::Vec2 heldPointAt_{};  // where the held point was on the last frame
  bool heldPointKnown_ = false;
  // Ladders (player_ladder.cpp).
  PlayerCheckLadderZone* LadderChecker() const;
  bool BoxOverlapsCollisionMask() const;
  bool LadderRefusesSideMove(float dir);
  void StartClimbing(float direction);
  bool LadderMoveUp();  // false: refused, nothing at all happens
  void LadderMoveDown();
  bool LadderJump();  // true: the jump ends here
  void LadderFallOffEnds();
  void LadderFrame();
  engine::Vec2 LadderBoxCentre() const;
  void StopClimbing();

  void HandleAnimation();
  void UpdatePhysicsLayers();
  void CheckClimbOnTop();
  void ApplyCameraLimits();
  void CheckBox();
  void CheckBlockBrick();
  void CheckSpring();
  void CheckBridge();
  void SpawnEffect(const engine::ObjectRef& effect);
  // One-shot sound at `volume` (0..1) through the player's own effect source.
  void PlaySfx(const Clip& clip, float volume);
  engine::Routine SpeedBoostCo(float Xspeed, float time, bool allowEffect);
  engine::Routine BlinkEffecrCo();
  // God mode (player_godmode.cpp).
  engine::Routine GodmodeCo();
  void GodmodeContact();
  engine::RoutineHandle godmode_;
  engine::ObjectRef godGlow_;
  bool godByPowerUp_ = false;
  bool godContentFlag_ = false;  // GodMode as the content set it
  bool ghostWasOn_ = false;
  engine::Color ghostColor_;
  engine::Ref<engine::Collider> godLastHit_;
  double godLastHitAt_ = 0;

  engine::Ref<engine::AudioSource> footstepSource_;
  engine::Ref<engine::AudioSource> sfxSource_;
};

}  // namespace game
