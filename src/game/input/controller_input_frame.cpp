// The per-frame work of the controls: held directions, the keyboard, and the on-screen layout.
#include <string>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/player_queries.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"
#include "game/player/player.h"

namespace game {
namespace {

void SetActive(const engine::ObjectRef& ref, bool active) {
  if (engine::SceneObject* o = ref.Get(); o && o->ActiveSelf() != active) o->SetActive(active);
}

void ShowGroup(engine::CanvasGroup& g, bool shown) {
  g.alpha = shown ? 1.0f : 0.0f;
  g.interactable = shown;
  g.blocksRaycasts = shown;
}

}  // namespace

void ControllerInput::OnUpdate() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm || gm->State != GameState::Playing) return;
  Player* player = gm->Player.Get();

  if (engine::Text* t = bulletText.Get()) {
    std::string count = std::to_string(GlobalValue::normalBullet());
    if (t->text != count) t->SetText(std::move(count));
  }
  if (engine::Text* t = grenadeText.Get()) {
    std::string count = std::to_string(GlobalValue::grenade());
    if (t->text != count) t->SetText(std::move(count));
  }

  if (player) {
    if (isMoveLeft)
      player->MoveLeft();
    else if (isMoveRight)
      player->MoveRight();
  }

  // Last frame's fade: a charge held while the buttons were hidden is let go.
  if (engine::CanvasGroup* g = ActionButtons.Get(); g && g->alpha == 0 && player)
    player->CancelRangeHolding();

  HandleKeyboard();

  // The keyboard may have changed the state or the player (a pause, a respawn).
  gm = GameManager::Instance.Get();
  UpdateLayout(gm ? gm->Player.Get() : nullptr, gm && gm->isInDialogue);
}

void ControllerInput::HandleKeyboard() {
  using engine::input::GetKeyDown;
  using engine::input::GetKeyUp;
  // A scene without a key assignment still plays with the default keys.
  struct Keys {
    int Left, Right, Up, Down, Jump, Shooting, Melee, Pause, Cannon;
  };
  Keys keys{engine::kKeyLeftArrow, engine::kKeyRightArrow, engine::kKeyUpArrow,
            engine::kKeyDownArrow, engine::kKeySpace,      engine::kKeyK,
            engine::kKeyL,         engine::kKeyEscape,     engine::kKeyC};
  if (const DefaultValueKeyboard* d = DefaultValueKeyboard::Instance.Get())
    keys = {d->Left, d->Right, d->Up, d->Down, d->Jump, d->Shooting, d->Melee, d->Pause, d->Cannon};
  const Keys* k = &keys;

  if (GetKeyDown(k->Left))
    MoveLeft(false);
  else if (GetKeyDown(k->Right))
    MoveRight(false);
  else if (GetKeyUp(k->Left))
    StopMove(-1);
  else if (GetKeyUp(k->Right))
    StopMove(1);

  if (GetKeyDown(k->Down))
    MoveDown();
  else if (GetKeyUp(k->Down))
    StopMove(0);

  if (GetKeyDown(k->Up))
    MoveUp();
  else if (GetKeyUp(k->Up))
    StopLadder();

  if (GetKeyDown(k->Jump)) Jump();
  if (GetKeyUp(k->Jump)) JumpOff();

  if (GetKeyDown(k->Melee)) MeleeAttack();

  if (GetKeyDown(k->Pause)) TogglePause();

  if (GetKeyDown(k->Shooting)) AttackButtonDown();

  // The cannon key fires a cannon the player stands in; anywhere else it throws a grenade
  // (ThrowGrenade refuses inside a cannon).
  if (GetKeyDown(k->Cannon)) {
    FireCannon();
    ThrowGrenade();
  }
}

void ControllerInput::UpdateLayout(Player* player, bool dialogue) {
  const bool hidden = player && IsHidden(*player);
  engine::CanvasGroup* actions = ActionButtons.Get();
  if (actions) ShowGroup(*actions, !hidden && !dialogue);

  if (engine::CanvasGroup* d = directionCG.Get()) d->alpha = dialogue ? 0.0f : 0.5f;

  SetActive(btnDialogueNext, dialogue);

  if (engine::CanvasGroup* j = jumpButtonsCG.Get()) {
    const bool actionsHidden = actions && actions->alpha == 0;
    j->ignoreParentGroups = actionsHidden && player && player->canJumpWhenHidingZone;
  }

  const bool inTheCannon = player && player->isInTheCannon;
  SetActive(group1, !inTheCannon);
  SetActive(movingButtons, !inTheCannon);
  SetActive(btnCannonFire, inTheCannon);

  SetActive(partnerButton, player && player->playerWithPartner);
}

}  // namespace game
