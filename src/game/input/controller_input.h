// The controls: turns the on-screen buttons (bound to these operations in content) and the
// keyboard (or a game controller mapped onto it) into calls on the current player, keeps the
// on-screen layout in step with what the character does, and raises the static control events.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"
#include "game/core/game_state.h"
#include "game/core/interfaces.h"

namespace game {

class ButtonActivated;
class Player;

class ControllerInput : public engine::Component, public IListener {
 public:
  static void Describe();
  // Input runs before the player in every phase.
  static constexpr int kExecutionOrder = -50;
  static inline engine::Ref<ControllerInput> Instance;

  // Raised by FireCannon, ExitPartner and MoveUp (after the player was told to move up).
  static inline engine::EventList<> fireCannonEvent;
  static inline engine::EventList<> partnerEvent;
  static inline engine::EventList<> pressUpButton;

  // --- HUD objects (content) ---
  engine::Ref<engine::Text> bulletText;
  engine::Ref<engine::Text> grenadeText;  // the saved grenade count
  engine::Ref<engine::CanvasGroup> ActionButtons;
  engine::Ref<engine::CanvasGroup> jumpButtonsCG;  // inside ActionButtons
  engine::Ref<engine::CanvasGroup> directionCG;
  engine::ObjectRef btnDialogueNext;
  engine::ObjectRef btnCannonFire;
  engine::ObjectRef group1;
  engine::ObjectRef movingButtons;
  engine::ObjectRef partnerButton;

  // --- state ---
  bool isMoveLeft = false;
  bool isMoveRight = false;
  // Left / right held while climbing an ordinary ladder; the ladder jump reads them.
  bool isHoldingLeft = false;
  bool isHoldingRight = false;

  // --- partners found in the scene (first frame, on enable + 0.1 s) ---
  engine::Ref<ButtonActivated> butActive;
  engine::Ref<IRopeControl> rope;  // the rope control
  std::vector<engine::Ref<ICannon>> cannons;

  // --- engine hooks ---
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  // --- operations (bound to the on-screen buttons; some used by the keyboard and others) ---
  void MoveLeft(bool isTouch);
  void MoveRight(bool isTouch);
  // dir 1 releases right, -1 left, 0 stops the character without clearing a held direction.
  void StopMove(int dir);
  void StopMoveForTouch(int dir);
  void MoveUp();
  void MoveDown();
  void StopLadder();
  void Jump();
  void JumpOff();
  void CatchRope();
  void UseJetpack();
  void StopUseJetpack();
  void MeleeAttack();
  void RangeAttackDown(bool powerBullet);
  void RangeAttackUp();
  void AttackButtonDown();
  void ThrowGrenade();
  void RunOrSlide();
  void DialogueTapToNext();
  void FireCannon();
  void ExitPartner();
  // The pause control: the in-game menu's pause when the scene has a menu, otherwise the game
  // manager's pause and resume.
  void TogglePause();
  // Looks up butActive, rope and cannons again (a delayed call after enabling).
  void SetAgain();

  // --- game events ---
  void IOnRespawn() override;

 private:
  void HandleKeyboard();
  void UpdateLayout(Player* player, bool dialogue);
};

}  // namespace game
