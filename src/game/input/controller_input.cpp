// The operations of the controls and their refusals; the per-frame work is in
// controller_input_frame.cpp.
#include "game/input/controller_input.h"

#include "engine/core/fields.h"

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/input/button_activated.h"
#include "game/player/player.h"
#include "game/ui/hud/menu_manager.h"

namespace game {
namespace {

// May be null, and the helpers below turn that into not playing, not in dialogue and no player, so
// the operations need no check of their own for a missing manager.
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
  return p.isSliding || p.isClimbing() || p.isGrabRopePoint || p.isHaningRope || p.isRoping ||
         p.isClimbOnTop || p.wallSliding;
}

// The flag counts only while the player's state is Water; elsewhere it is not consulted and
// shooting is not refused here.
bool InWaterWithoutShooting(const Player& p) {
  return p.PlayerState == PlayerState::Water && !p.allowWaterZoneShoot;
}

}  // namespace

void ControllerInput::OnCreate() {
  Instance = this;
}

void ControllerInput::OnEnable() {
  if (GameManager* gm = Manager()) gm->controllerInput = this;
  StopMove(0);
  // Scheduled by name, so the string has to stay equal to the one SetAgain is registered under in
  // Describe.
  Invoke("SetAgain", 0.1f);
}

// Hands itself to the manager a second time because OnEnable skips that step when no manager is
// set yet.
void ControllerInput::OnStart() {
  SetAgain();
  if (GameManager* gm = Manager()) gm->controllerInput = this;
}

void ControllerInput::OnDisable() {
  StopMove(0);
}

// Runs at start and again after each enable, so the cannon list is emptied first; otherwise every
// cannon would be listed twice and Jump would fire it twice.
void ControllerInput::SetAgain() {
  butActive = engine::FindFirst<ButtonActivated>();
  rope = engine::FindFirst<IRopeControl>();
  cannons.clear();
  for (ICannon* c : engine::FindAll<ICannon>()) cannons.emplace_back(c);
}

// Only records the direction; OnUpdate passes it to the player on each playing frame until the
// flag is cleared.
void ControllerInput::MoveLeft(bool /*isTouch*/) {
  Player* p = CurrentPlayer();
  if (InDialogue() || InCannon(p)) return;
  // On an ordinary ladder the press goes into the holding flags alone, so OnUpdate does not walk
  // the character off sideways. The game state is not consulted on this path.
  if (p && p->isClimbingOrdinaryLadder()) {
    isHoldingLeft = true;
    isHoldingRight = false;
    return;
  }
  if (Playing()) {
    // Setting one flag and clearing the other keeps the two exclusive, so the latest press wins.
    isMoveLeft = true;
    isMoveRight = false;
  }
}

// Mirror of MoveLeft with the same refusals; keep the two in step when changing either.
void ControllerInput::MoveRight(bool /*isTouch*/) {
  Player* p = CurrentPlayer();
  if (InDialogue() || InCannon(p)) return;
  if (p && p->isClimbingOrdinaryLadder()) {
    isHoldingRight = true;
    isHoldingLeft = false;
    return;
  }
  if (Playing()) {
    isMoveRight = true;
    isMoveLeft = false;
  }
}

// The flags are cleared whatever the game state, so a button released during a pause does not
// leave the character walking afterwards. Example: left is held, then right is pressed, then left
// is released. StopMove(-1) halts the player, but isMoveRight is still true and the next OnUpdate
// sends the character right again.
void ControllerInput::StopMove(int dir) {
  if (dir == 1) isHoldingRight = false;
  if (dir == -1) isHoldingLeft = false;
  if (Playing())
    if (Player* p = CurrentPlayer()) p->StopMove();
  if (dir == 1) isMoveRight = false;
  if (dir == -1) isMoveLeft = false;
}

// Ignores the direction and drops both move flags, but leaves the ladder's holding flags as they
// are.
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
  // Raised only once all refusals have passed, so listeners hear nothing during a dialogue, in a
  // cannon or while sliding.
  pressUpButton.Raise();
}

// The refusals differ from MoveUp: sliding does not block it, being on a ceiling does.
void ControllerInput::MoveDown() {
  Player* p = CurrentPlayer();
  if (!p || InDialogue() || p->isInCannon || p->isClimbOnTop || !Playing()) return;
  p->MoveDown();
}

void ControllerInput::StopLadder() {
  if (!Playing()) return;
  if (Player* p = CurrentPlayer()) p->StopLadder();
  // Direction 0 keeps the move flags, so a character with a sideways direction still held walks on
  // in the next frame after Up is released.
  StopMove(0);
}

// One control with several meanings, tried in order: cannon, rope, then plain jump. Dialogue is
// tested only before the last, so the first two still work while one is open.
void ControllerInput::Jump() {
  Player* p = CurrentPlayer();
  if (p) engine::log::Info(engine::fmt::Bool(p->isInCannon));
  if (!Playing() || !p) return;
  if (p->isInCannon) {
    engine::log::Info("F");
    // A copy: a cannon's shot may change the scene.
    const std::vector<engine::Ref<ICannon>> targets = cannons;
    // Every cannon found in the scene is told to fire; none is picked out here. Each handle is
    // resolved just before its call and skipped when null.
    for (const auto& c : targets)
      if (ICannon* cannon = c.Get()) cannon->FireCannon();
    return;
  }
  IRopeControl* r = rope.Get();
  if (r && r->HasCurrentRope()) {
    // With a rope in reach, the first press catches it; once the player hangs or swings on it, the
    // next press goes to the player's own jump.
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

// Checks neither the game state nor whether a rope is in reach; Jump has tested both before it
// calls this.
void ControllerInput::CatchRope() {
  if (InCannon(CurrentPlayer())) return;
  if (IRopeControl* r = rope.Get()) r->Click();
}

void ControllerInput::UseJetpack() {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || BusyForJetpack(*p) || !Playing()) return;
  p->UseJetpack();
}

// Has no cannon refusal, unlike UseJetpack, so releasing the control inside a cannon still reaches
// the player.
void ControllerInput::StopUseJetpack() {
  Player* p = CurrentPlayer();
  if (!p || BusyForJetpack(*p) || !Playing()) return;
  p->StopUseJetpack();
}

void ControllerInput::MeleeAttack() {
  Player* p = CurrentPlayer();
  if (!p) return;
  if (p->isInCannon || p->isClimbing() || p->isSliding || p->wallSliding) return;
  if (InWaterWithoutShooting(*p)) return;
  // Ropes and ceilings refuse melee outright; the allow flags for these places are read only for
  // shooting, in AttackButtonDown.
  if (p->isRoping || p->isHaningRope || p->isGrabRopePoint || p->isClimbOnTop) return;
  p->MeleeAttack();
}

// Tests only the cannon and the game state. The refusals by posture are in AttackButtonDown, so a
// caller that comes here directly bypasses them.
void ControllerInput::RangeAttackDown(bool powerBullet) {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || !Playing()) return;
  p->RangeAttack(powerBullet);
}

void ControllerInput::RangeAttackUp() {
  if (!Playing()) return;
  if (Player* p = CurrentPlayer()) p->CancelRangeHolding();
}

// Filters by posture, then leaves the cannon and state checks to RangeAttackDown. Example: hanging
// on a rope with allowHangingRopeShoot true passes every line and fires a normal bullet; with it
// false the press ends at the rope line.
void ControllerInput::AttackButtonDown() {
  Player* p = CurrentPlayer();
  if (!p) return;
  if (p->isClimbing() || p->isSliding || p->wallSliding) return;
  if (InWaterWithoutShooting(*p)) return;
  if (p->isHaningRope && !p->allowHangingRopeShoot) return;
  if (p->isGrabRopePoint && !p->allowRopeType2Shoot) return;
  if (p->isClimbOnTop && !p->allowPipeShoot) return;
  RangeAttackDown(false);
}

void ControllerInput::ThrowGrenade() {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || p->isClimbing() || p->isSliding || !Playing()) return;
  p->ThrowGrenade();
}

void ControllerInput::RunOrSlide() {
  Player* p = CurrentPlayer();
  if (!p || p->isInCannon || !Playing()) return;
  // The same control escalates: a press while not running starts the run, and a press while
  // isRunning is set slides.
  if (p->isRunning)
    p->Slide();
  else
    p->Run();
}

void ControllerInput::DialogueTapToNext() {
  if (!InDialogue()) return;
  // Calls the zone's action directly instead of Activate, so advancing a dialogue neither plays
  // the zone's sound nor brings its prompt back. The zone is the first one SetAgain found, not one
  // chosen by distance.
  if (ButtonActivated* b = butActive.Get()) b->TriggerButtonAction();
}

void ControllerInput::TogglePause() {
  if (MenuManager* menu = MenuManager::Instance.Get()) {
    menu->Pause();
    return;
  }
  GameManager* gm = Manager();
  if (!gm) return;
  // Without a menu only Playing and Pause switch to each other; in other states the press does
  // nothing.
  if (gm->State == GameState::Playing)
    gm->Gamepause();
  else if (gm->State == GameState::Pause)
    gm->UnPause();
}

// Only notifies the event's listeners, with no refusal here. The cannons list is not used; that is
// Jump's way of firing.
void ControllerInput::FireCannon() {
  fireCannonEvent.Raise();
}

void ControllerInput::ExitPartner() {
  partnerEvent.Raise();
}

void ControllerInput::IOnRespawn() {
  engine::log::Info("StopMove");
  StopMove(0);
  // StopMove(0) clears no flag, so all four are reset by hand; a direction held at the moment of
  // death would otherwise move the respawned character.
  isHoldingLeft = false;
  isHoldingRight = false;
  isMoveLeft = false;
  isMoveRight = false;
}

// Content binds buttons by these strings, so renaming one breaks its bindings. The partners that
// SetAgain looks up are left out, being found at run time.
void ControllerInput::Describe() {
  engine::Register<ControllerInput>("ControllerInput")
      .Base<engine::Component>()
      .Field("bulletText", &ControllerInput::bulletText)
      .Field("grenadeText", &ControllerInput::grenadeText)
      .Field("ActionButtons", &ControllerInput::ActionButtons)
      .Field("jumpButtonsCG", &ControllerInput::jumpButtonsCG)
      .Field("directionCG", &ControllerInput::directionCG)
      .Field("btnDialogueNext", &ControllerInput::btnDialogueNext)
      .Field("btnCannonFire", &ControllerInput::btnCannonFire)
      .Field("group1", &ControllerInput::group1)
      .Field("movingButtons", &ControllerInput::movingButtons)
      .Field("partnerButton", &ControllerInput::partnerButton)
      .Field("isMoveLeft", &ControllerInput::isMoveLeft)
      .Field("isMoveRight", &ControllerInput::isMoveRight)
      .Field("isHoldingLeft", &ControllerInput::isHoldingLeft)
      .Field("isHoldingRight", &ControllerInput::isHoldingRight)
      .Method("MoveLeft", &ControllerInput::MoveLeft)
      .Method("MoveRight", &ControllerInput::MoveRight)
      .Method("StopMove", &ControllerInput::StopMove)
      .Method("StopMoveForTouch", &ControllerInput::StopMoveForTouch)
      .Method("MoveUp", &ControllerInput::MoveUp)
      .Method("MoveDown", &ControllerInput::MoveDown)
      .Method("StopLadder", &ControllerInput::StopLadder)
      .Method("Jump", &ControllerInput::Jump)
      .Method("JumpOff", &ControllerInput::JumpOff)
      .Method("CatchRope", &ControllerInput::CatchRope)
      .Method("UseJetpack", &ControllerInput::UseJetpack)
      .Method("StopUseJetpack", &ControllerInput::StopUseJetpack)
      .Method("MeleeAttack", &ControllerInput::MeleeAttack)
      .Method("RangeAttackDown", &ControllerInput::RangeAttackDown)
      .Method("RangeAttackUp", &ControllerInput::RangeAttackUp)
      .Method("AttackButtonDown", &ControllerInput::AttackButtonDown)
      .Method("ThrowGrenade", &ControllerInput::ThrowGrenade)
      .Method("RunOrSlide", &ControllerInput::RunOrSlide)
      .Method("DialogueTapToNext", &ControllerInput::DialogueTapToNext)
      .Method("FireCannon", &ControllerInput::FireCannon)
      .Method("ExitPartner", &ControllerInput::ExitPartner)
      .Method("TogglePause", &ControllerInput::TogglePause)
      .Method("SetAgain", &ControllerInput::SetAgain)
      .Method("IOnRespawn", &ControllerInput::IOnRespawn);
}

}  // namespace game
