// The operations of the controls and their refusals; the per-frame work is in
// controller_input_frame.cpp.
#include "game/input/controller_input.h"

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/input/button_activated.h"
#include "game/input/input_partners.h"
#include "game/player/player.h"

namespace game {
namespace {

GameManager* Manager() {
  return GameManager::Instance.Get();
}

bool Playing() {
  GameManager* gm = Manager();
  return gm && gm->State == GameState::Playing;
}

bool InDialogue() {
  GameManager* gm = Manager();
  return gm && gm->isInDialogue;
}

Player* CurrentPlayer() {
  GameManager* gm = Manager();
  return gm ? gm->Player.Get() : nullptr;
}

bool InCannon(const Player* p) {
  return p && p->isInCannon;
}

// Hanging, roping, on a ceiling, sliding, climbing or wall sliding: no jetpack then.
bool BusyForJetpack(const Player& p) {
  return p.isSliding || partners::IsClimbing(p) || p.isGrabRopePoint || p.isHaningRope ||
         p.isRoping || p.isClimbOnTop || partners::WallSliding(p);
}

bool InWaterWithoutShooting(const Player& p) {
  return p.PlayerState == PlayerState::Water && !partners::AllowWaterZoneShoot(p);
}

}  // namespace

void ControllerInput::OnCreate() {
  Instance = this;
}

void ControllerInput::OnEnable() {
  if (GameManager* gm = Manager()) partners::SetControllerInput(*gm, this);
  StopMove(0);
  Invoke("SetAgain", 0.1f);
}

void ControllerInput::OnStart() {
  SetAgain();
  if (GameManager* gm = Manager()) partners::SetControllerInput(*gm, this);
}

void ControllerInput::OnDisable() {
  StopMove(0);
}

void ControllerInput::SetAgain() {
  butActive = engine::FindFirst<ButtonActivated>();
  rope = nullptr;
  for (IRopeControl* r : engine::FindAll<IRopeControl>()) {
    rope = dynamic_cast<engine::Component*>(r);
    break;
  }
  cannons.clear();
  for (engine::Component* c : partners::FindAllByKind("Cannon")) cannons.emplace_back(c);
}

IRopeControl* ControllerInput::RopeControl() const {
  return dynamic_cast<IRopeControl*>(rope.Get());
}

void ControllerInput::MoveLeft(bool /*isTouch*/) {
  Player* p = CurrentPlayer();
  if (InDialogue() || InCannon(p)) return;
  if (p && partners::IsOnOrdinaryLadder(*p)) {
    isHoldingLeft = true;
    isHoldingRight = false;
    return;
  }
  if (Playing()) {
    isMoveLeft = true;
    isMoveRight = false;
  }
}

void ControllerInput::MoveRight(bool /*isTouch*/) {
  Player* p = CurrentPlayer();
  if (InDialogue() || InCannon(p)) return;
  if (p && partners::IsOnOrdinaryLadder(*p)) {
    isHoldingRight = true;
    isHoldingLeft = false;
    return;
  }
  if (Playing()) {
    isMoveRight = true;
    isMoveLeft = false;
  }
}

void ControllerInput::StopMove(int dir) {
  if (dir == 1) isHoldingRight = false;
  if (dir == -1) isHoldingLeft = false;
  if (Playing())
    if (Player* p = CurrentPlayer()) p->StopMove();
  if (dir == 1) isMoveRight = false;
  if (dir == -1) isMoveLeft = false;
}

void ControllerInput::StopMoveForTouch(int /*dir*/) {
  if (Playing())
    if (Player* p = CurrentPlayer()) p->StopMove();
  isMoveLeft = false;
  isMoveRight = false;
}

void ControllerInput::MoveUp() {
  Player* p = CurrentPlayer();
  if (!p || InDialogue() || p->isInCannon || p->isSliding || !Playing()) return;
  p->MoveUp();
  pressUpButton.Raise();
}

void ControllerInput::MoveDown() {
  Player* p = CurrentPlayer();
  if (!p || InDialogue() || p->isInCannon || p->isClimbOnTop || !Playing()) return;
  p->MoveDown();
}

void ControllerInput::StopLadder() {
  if (!Playing()) return;
  if (Player* p = CurrentPlayer()) p->StopLadder();
  StopMove(0);
}

void ControllerInput::Jump() {
  Player* p = CurrentPlayer();
  if (p) engine::log::Info(engine::fmt::Bool(p->isInCannon));
  if (!Playing() || !p) return;
  if (p->isInCannon) {
    engine::log::Info("F");
    // A copy: a cannon's shot may change the scene.
    const std::vector<engine::Ref<engine::Component>> targets = cannons;
    for (const auto& c : targets) partners::CallMethod(c.Get(), "FireCannon");
    return;
  }
  IRopeControl* r = RopeControl();
  if (r && r->HasCurrentRope()) {
    if (!p->isRoping && !p->isHaningRope) {
      CatchRope();
      return;
    }
    p->Jump();
    return;
  }
  if (InDialogue()) return;
  p->Jump();
}

void ControllerInput::JumpOff() {
  if (!Playing()) return;
  if (Player* p = CurrentPlayer()) p->JumpOff();
}

void ControllerInput::CatchRope() {
  if (InCannon(CurrentPlayer())) return;
  if (IRopeControl* r = RopeControl()) r->Click();
}

void ControllerInput::UseJetpack() {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || BusyForJetpack(*p) || !Playing()) return;
  p->UseJetpack();
}

void ControllerInput::StopUseJetpack() {
  Player* p = CurrentPlayer();
  if (!p || BusyForJetpack(*p) || !Playing()) return;
  p->StopUseJetpack();
}

void ControllerInput::MeleeAttack() {
  Player* p = CurrentPlayer();
  if (!p) return;
  if (p->isInCannon || partners::IsClimbing(*p) || p->isSliding || partners::WallSliding(*p))
    return;
  if (InWaterWithoutShooting(*p)) return;
  if (p->isRoping || p->isHaningRope || p->isGrabRopePoint || p->isClimbOnTop) return;
  partners::MeleeAttack(*p);
}

void ControllerInput::RangeAttackDown(bool powerBullet) {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || !Playing()) return;
  partners::RangeAttack(*p, powerBullet);
}

void ControllerInput::RangeAttackUp() {
  if (!Playing()) return;
  if (Player* p = CurrentPlayer()) partners::CancelRangeHolding(*p);
}

void ControllerInput::AttackButtonDown() {
  Player* p = CurrentPlayer();
  if (!p) return;
  if (partners::IsClimbing(*p) || p->isSliding || partners::WallSliding(*p)) return;
  if (InWaterWithoutShooting(*p)) return;
  if (p->isHaningRope && !partners::AllowHangingRopeShoot(*p)) return;
  if (p->isGrabRopePoint && !partners::AllowRopeType2Shoot(*p)) return;
  if (p->isClimbOnTop && !partners::AllowPipeShoot(*p)) return;
  RangeAttackDown(false);
}

void ControllerInput::ThrowGrenade() {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || partners::IsClimbing(*p) || p->isSliding || !Playing()) return;
  partners::ThrowGrenade(*p);
}

void ControllerInput::RunOrSlide() {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || !Playing()) return;
  if (p->isRunning)
    p->Slide();
  else
    p->Run();
}

void ControllerInput::DialogueTapToNext() {
  if (!InDialogue()) return;
  if (ButtonActivated* b = butActive.Get()) b->TriggerButtonAction();
}

void ControllerInput::TogglePause() {
  if (partners::CallMethod(partners::FindByKind("MenuManager"), "Pause")) return;
  GameManager* gm = Manager();
  if (!gm) return;
  if (gm->State == GameState::Playing)
    gm->Gamepause();
  else if (gm->State == GameState::Pause)
    gm->UnPause();
}

void ControllerInput::FireCannon() {
  fireCannonEvent.Raise();
}

void ControllerInput::ExitPartner() {
  partnerEvent.Raise();
}

void ControllerInput::IOnRespawn() {
  engine::log::Info("StopMove");
  StopMove(0);
  isHoldingLeft = false;
  isHoldingRight = false;
  isMoveLeft = false;
  isMoveRight = false;
}

}  // namespace game
