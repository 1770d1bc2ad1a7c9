#include "game/game_kinds.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "game/camera/camera_kinds.h"
#include "game/core/auto_start_game.h"
#include "game/core/check_point.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/reset_data.h"
#include "game/enemies/damage/damage_kinds.h"
#include "game/enemies/enemies_kinds.h"
#include "game/input/input_kinds.h"
#include "game/physics/controller_2d.h"
#include "game/player/can_be_hit_by_player_head.h"
#include "game/player/override_parameter_zone.h"
#include "game/player/player.h"
#include "game/player/player_contact_event.h"
#include "game/player/player_kinds.h"

namespace game {
namespace {

using engine::Register;

void RegisterCore() {
  engine::RegisterEnum<GameState>(
      "GameState",
      {{"Menu", 0}, {"Playing", 1}, {"GameOver", 2}, {"Success", 3}, {"Pause", 4}, {"Waiting", 5}});
  Register<GameManager>("GameManager")
      .Base<engine::Component>()
      .Field("State", &GameManager::State)
      .Field("Coin", &GameManager::Coin)
      .Field("FloatingText", &GameManager::FloatingText)
      .Field("isSpecialBullet", &GameManager::isSpecialBullet)
      .Method("StartGame", &GameManager::StartGame)
      .Method("Gamepause", &GameManager::Gamepause)
      .Method("UnPause", &GameManager::UnPause)
      .Method("GameFinish", &GameManager::GameFinish)
      .Method("GameOver", &GameManager::GameOver)
      .Method("Continues", &GameManager::Continues)
      .Method("ResetValue", &GameManager::ResetValue)
      .Method("SwitchPlayerCharacter", &GameManager::SwitchPlayerCharacter)
      .Method("InitPlayer", &GameManager::InitPlayer)
      .Method("AllowPlayerMoving", &GameManager::AllowPlayerMoving)
      .Method("ActiveStopTimer", &GameManager::ActiveStopTimer);
  Register<CheckPoint>("CheckPoint")
      .Base<engine::Component>()
      .Method("OnTrigger", &CheckPoint::OnTrigger);
  Register<ResetData>("ResetData")
      .Base<engine::Component>()
      .Method("Reset", &ResetData::Reset)
      .Method("ResetGame", &ResetData::ResetGame);
  Register<LevelManager>("LevelManager")
      .Base<engine::Component>()
      .Field("testLevelMap", &LevelManager::testLevelMap)
      .Method("KillPlayer", &LevelManager::KillPlayer)
      .Method("StartGame", &LevelManager::StartGame)
      .Method("GotoCheckPoint", &LevelManager::GotoCheckPoint);
  Register<AutoStartGame>("AutoStartGame")
      .Base<engine::Component>()
      .Field("delay", &AutoStartGame::delay);
}

void RegisterControllers() {
  Register<RaycastController>("RaycastController")
      .Base<engine::Component>()
      .Field("collisionMask", &RaycastController::collisionMask)
      .Field("useSperateHorizontal", &RaycastController::useSperateHorizontal)
      .Field("collisionMasHorizontal", &RaycastController::collisionMasHorizontal)
      .Field("horizontalCollide", &RaycastController::horizontalCollide)
      .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
      .Field("verticalRayCount", &RaycastController::verticalRayCount)
      .Field("boxcollider", &RaycastController::boxcollider)
      .Method("CalculateRaySpacing", &RaycastController::CalculateRaySpacing)
      .Method("UpdateRaycastOrigins", &RaycastController::UpdateRaycastOrigins);
  Register<Controller2D>("Controller2D")
      .Base<RaycastController>()
      .Field("canJumpUp", &Controller2D::canJumpUp)
      .Field("canJumpDown", &Controller2D::canJumpDown)
      .Field("forceCollideWithThroughPlatform", &Controller2D::forceCollideWithThroughPlatform)
      .Field("maxClimbAngle", &Controller2D::maxClimbAngle)
      .Field("maxDescendAngle", &Controller2D::maxDescendAngle)
      .Field("checkGroundAheadLength", &Controller2D::checkGroundAheadLength)
      .Field("inverseGravity", &Controller2D::inverseGravity)
      .Field("HandlePhysic", &Controller2D::HandlePhysic)
      .Method("ResetFallingThroughPlatform", &Controller2D::ResetFallingThroughPlatform);
}

void RegisterPlayer() {
  engine::RegisterEnum<game::PlayerState>("PlayerState",
                                          {{"Ground", 0}, {"Water", 1}, {"Jetpack", 2}});
  engine::RegisterEnum<CONTACT_POS>("CONTACT_POS",
                                    {{"Left", 0}, {"Right", 1}, {"Above", 2}, {"Below", 3}});
  engine::RegisterRecord<PlayerParameter>("PlayerParameter")
      .Field("moveSpeed", &PlayerParameter::moveSpeed)
      .Field("maxJumpHeight", &PlayerParameter::maxJumpHeight)
      .Field("minJumpHeight", &PlayerParameter::minJumpHeight)
      .Field("timeToJumpApex", &PlayerParameter::timeToJumpApex);
  Register<Player>("Player")
      .Base<engine::Component>()
      .Field("ID", &Player::ID)
      .Field("PlayerState", &Player::PlayerState)
      .Field("GroundParameter", &Player::GroundParameter)
      .Field("WaterZoneParameter", &Player::WaterZoneParameter)
      .Field("accelerationTimeAirborne", &Player::accelerationTimeAirborne)
      .Field("accelerationTimeGrounded", &Player::accelerationTimeGrounded)
      .Field("numberOfJumpMax", &Player::numberOfJumpMax)
      .Field("isRunning", &Player::isRunning)
      .Field("isSliding", &Player::isSliding)
      .Field("playerWithPartner", &Player::playerWithPartner)
      .Field("partnerItem", &Player::partnerItem)
      .Field("goThroughEnemy", &Player::goThroughEnemy)
      .Field("contactLayer", &Player::contactLayer)
      .Field("imageCharacterSprite", &Player::imageCharacterSprite)
      .Field("anim", &Player::anim)
      .Field("JumpEffect", &Player::JumpEffect)
      .Field("walkSound", &Player::walkSound)
      .Field("walkSoundSpeed", &Player::walkSoundSpeed)
      .Field("walkSoundVolume", &Player::walkSoundVolume)
      .Field("jumpSound", &Player::jumpSound)
      .Field("jumpSoundVolume", &Player::jumpSoundVolume)
      .Field("landSound", &Player::landSound)
      .Field("landSoundVolume", &Player::landSoundVolume)
      .Field("waterIN", &Player::waterIN)
      .Field("waterOUT", &Player::waterOUT)
      .Field("waterFX", &Player::waterFX)
      .Field("finishSound", &Player::finishSound)
      .Field("showUpSound", &Player::showUpSound)
      .Field("maxHealth", &Player::maxHealth)
      .Field("GodMode", &Player::GodMode)
      .Field("blinking", &Player::blinking)
      .Field("blinkColor", &Player::blinkColor)
      .Field("knockBackBeHit", &Player::knockBackBeHit)
      .Field("damageKnockBackBeHit", &Player::damageKnockBackBeHit)
      .Field("knockbackForce", &Player::knockbackForce)
      .Field("HurtEffect", &Player::HurtEffect)
      .Field("hurtSound", &Player::hurtSound)
      .Field("hurtSoundVolume", &Player::hurtSoundVolume)
      .Field("deadSound", &Player::deadSound)
      .Field("deadSoundVolume", &Player::deadSoundVolume)
      .Field("bloodScreenFXHit", &Player::bloodScreenFXHit)
      .Field("allowWaterZoneShoot", &Player::allowWaterZoneShoot)
      .Field("allowPipeShoot", &Player::allowPipeShoot)
      .Field("allowHangingRopeShoot", &Player::allowHangingRopeShoot)
      .Field("allowRopeType2Shoot", &Player::allowRopeType2Shoot)
      .Field("allowPipeGrenade", &Player::allowPipeGrenade)
      .Method("MeleeAttack", &Player::MeleeAttack)
      .Method("RangeAttack", &Player::RangeAttack)
      .Method("CancelRangeHolding", &Player::CancelRangeHolding)
      .Method("ThrowGrenade", &Player::ThrowGrenade)
      .Method("MoveLeft", &Player::MoveLeft)
      .Method("MoveRight", &Player::MoveRight)
      .Method("MoveUp", &Player::MoveUp)
      .Method("MoveDown", &Player::MoveDown)
      .Method("StopMove", &Player::StopMove)
      .Method("StopLadder", &Player::StopLadder)
      .Method("Jump", &Player::Jump)
      .Method("JumpOff", &Player::JumpOff)
      .Method("Run", &Player::Run)
      .Method("StopRunning", &Player::StopRunning)
      .Method("Slide", &Player::Slide)
      .Method("SlideOff", &Player::SlideOff)
      .Method("UseJetpack", &Player::UseJetpack)
      .Method("StopUseJetpack", &Player::StopUseJetpack)
      .Method("Flip", &Player::Flip)
      .Method("SetupParameter", &Player::SetupParameter)
      .Method("AddHorizontalForce", &Player::AddHorizontalForce)
      .Method("Forzen", &Player::Forzen)
      .Method("PausePlayer", &Player::PausePlayer)
      .Method("WaterIn", &Player::WaterIn)
      .Method("EnterGravityZone", &Player::EnterGravityZone)
      .Method("ExitGravityZone", &Player::ExitGravityZone)
      .Method("AnimSetTrigger", &Player::AnimSetTrigger)
      .Method("SetFinishAnim", &Player::SetFinishAnim)
      .Method("StopClimbLadderCo", &Player::StopClimbLadderCo)
      .Method("Kill", &Player::Kill)
      .Method("DoBlinking", &Player::DoBlinking)
      .Method("CheckContactEnemy", &Player::CheckContactEnemy);
  Register<OverrideParameterZone>("OverrideParameterZone")
      .Base<engine::Component>()
      .Field("canWalkOnThis", &OverrideParameterZone::canWalkOnThis)
      .Field("layerCanWalk", &OverrideParameterZone::layerCanWalk)
      .Field("zone", &OverrideParameterZone::zone)
      .Field("isOverridParameter", &OverrideParameterZone::isOverridParameter)
      .Field("overrideParameter", &OverrideParameterZone::overrideParameter)
      .Field("isOverrideAcceleration", &OverrideParameterZone::isOverrideAcceleration)
      .Field("overrideAcc", &OverrideParameterZone::overrideAcc)
      .Field("isUseAddForce", &OverrideParameterZone::isUseAddForce)
      .Field("forceMoveSpeed", &OverrideParameterZone::forceMoveSpeed);
  Register<PlayerOverrideParametersChecker>("PlayerOverrideParametersChecker")
      .Base<engine::Component>();
  Register<CanBeHitByPlayerHead>("CanBeHitByPlayerHead").Base<engine::Component>();
}

}  // namespace

void RegisterGameKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterCore();
  RegisterCameraKinds();
  RegisterControllers();
  RegisterPlayer();
  RegisterInputKinds();
  RegisterPlayerKinds();
  RegisterEnemiesKinds();
  RegisterDamageKinds();
}

}  // namespace game
