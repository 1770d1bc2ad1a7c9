#include "game/input/input_kinds.h"

#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/render/sprite.h"
#include "game/input/bullet_button_available_ui.h"
#include "game/input/button_activated.h"
#include "game/input/button_pressed_sprite.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"

namespace game {

void RegisterInputKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  using engine::Register;
  Register<ControllerInput>("ControllerInput")
      .Base<engine::Component>()
      .Field("bulletText", &ControllerInput::bulletText)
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
  Register<DefaultValueKeyboard>("DefaultValueKeyboard")
      .Base<engine::Component>()
      .Field("Left", &DefaultValueKeyboard::Left)
      .Field("Right", &DefaultValueKeyboard::Right)
      .Field("Up", &DefaultValueKeyboard::Up)
      .Field("Down", &DefaultValueKeyboard::Down)
      .Field("Jump", &DefaultValueKeyboard::Jump)
      .Field("Shooting", &DefaultValueKeyboard::Shooting)
      .Field("Melee", &DefaultValueKeyboard::Melee)
      .Field("Pause", &DefaultValueKeyboard::Pause)
      .Field("Cannon", &DefaultValueKeyboard::Cannon);
  Register<ButtonActivated>("ButtonActivated")
      .Base<engine::Component>()
      .Field("AutoActiveFirstTime", &ButtonActivated::AutoActiveFirstTime)
      .Field("AlwaysShowPrompt", &ButtonActivated::AlwaysShowPrompt)
      .Field("ShowPromptWhenColliding", &ButtonActivated::ShowPromptWhenColliding)
      .Field("chatIcon", &ButtonActivated::chatIcon)
      .Field("chatGuideObj", &ButtonActivated::chatGuideObj)
      .Field("soundBegin", &ButtonActivated::soundBegin)
      .Method("TriggerButtonAction", &ButtonActivated::TriggerButtonAction)
      .Method("ShowPrompt", &ButtonActivated::ShowPrompt)
      .Method("Activate", &ButtonActivated::Activate);
  engine::RegisterEnum<BulletType>(
      "BulletType",
      {{"Normal", 0}, {"Power", 1}, {"Track", 2}, {"Spread", 3}, {"Laser", 4}, {"Dart", 5}});
  Register<BulletButtonAvailableUI>("BulletButtonAvailableUI")
      .Base<engine::Component>()
      .Field("bulletType", &BulletButtonAvailableUI::bulletType);
  Register<ButtonPressedSprite>("ButtonPressedSprite")
      .Base<engine::Component>()
      .Field("image", &ButtonPressedSprite::image)
      .Field("normal", &ButtonPressedSprite::normal)
      .Field("pressed", &ButtonPressedSprite::pressed)
      .Method("Pressed", &ButtonPressedSprite::Pressed)
      .Method("Released", &ButtonPressedSprite::Released);
}

}  // namespace game
