/*
 * Keeps one holder alive across scene loads and decides which character template is picked. The
 * choice comes from a stored identity that GetPickedCharacter matches against Characters, while
 * CharacterUnlocked caches the identities SwitchPlayer cycles through. A partner period runs as a
 * routine that remembers the index to return to until the timer, an early return, a win or a death
 * ends it. Switches reach the scene through GameManager's SwitchPlayerCharacter, so
 * CharacterPicked is set before that call.
 */
#include "game/ui/characters/character_holder.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/camera/screen_effects/black_screen_ui.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/player/player.h"

namespace game {

void CharacterHolder::Describe() {
  engine::Register<CharacterHolder>("CharacterHolder")
      .Base<engine::Component>()
      .Field("Characters", &CharacterHolder::Characters)
      .Field("CharacterPicked", &CharacterHolder::CharacterPicked)
      .Field("originalPlayerID", &CharacterHolder::originalPlayerID)
      .Field("isWaitingForBackMainPlayer", &CharacterHolder::isWaitingForBackMainPlayer)
      .Method("SwitchPlayer", &CharacterHolder::SwitchPlayer)
      .Method("BackToMainPlayer", &CharacterHolder::BackToMainPlayer)
      .Method("SwichBackToOriginalPlayer", &CharacterHolder::SwichBackToOriginalPlayer)
      .Method("UpdateUnlockCharacter", &CharacterHolder::UpdateUnlockCharacter)
      .Method("GetPickedCharacter", &CharacterHolder::GetPickedCharacter);
}

void CharacterHolder::OnCreate() {
  if (CharacterHolder* first = Instance.Get(); first && first != this) {
    // The run has its holder already (this scene was reached from an earlier one).
    engine::Remove(Owner());
    return;
  }
  Instance = this;
  ICharacterHolder::Instance = static_cast<ICharacterHolder*>(this);
  engine::Engine::Get().KeepAcrossLoads(Owner());
  GetPickedCharacter();
  UpdateUnlockCharacter();
}

void CharacterHolder::OnRemove() {
  // A duplicate that removes itself must not clear the slots of the holder that stays.
  if (Instance.Get() != this) return;
  Instance = nullptr;
  ICharacterHolder::Instance = nullptr;
}

void CharacterHolder::OnUpdate() {
  // The holder outlives the scene, so a timer left running could switch the player of the next
  // one. Resetting the index as well lets a later partner period record its own.
  if (isWaitingForBackMainPlayer && PartnerSceneGone()) {
    StopPartnerTimer();
    originalPlayerID = kNoOriginal;
  }
  // The stored choice wins at each update, so assigning CharacterPicked without storing the
  // identity does not last.
  GetPickedCharacter();
}

int CharacterHolder::Identity(const engine::SceneObject* character) {
  return character ? character->InstanceId() : 0;
}

engine::SceneObject* CharacterHolder::CharacterAt(int index) const {
  if (index < 0 || index >= static_cast<int>(Characters.size())) return nullptr;
  return Characters[static_cast<size_t>(index)].Get();
}

void CharacterHolder::GetPickedCharacter() {
  CharacterPicked = CharacterAt(0);
  const int stored =
      engine::Engine::Get().Preferences().GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
  for (const engine::ObjectRef& c : Characters) {
    // Empty entries are skipped first: Identity gives 0 for them, the same as the default when
    // nothing is stored, so they would match.
    if (c.Get() && Identity(c.Get()) == stored) {
      CharacterPicked = c.Get();
      return;
    }
  }
}

void CharacterHolder::UpdateUnlockCharacter() {
  CharacterUnlocked.clear();
  for (size_t i = 0; i < Characters.size(); ++i) {
    // Entry 0 needs no purchase. The others are asked for by ID, one above the index: index 2
    // checks character 3.
    if (i == 0 || GlobalValue::CheckUnlockCharacter(static_cast<int>(i) + 1))
      CharacterUnlocked.push_back(Identity(Characters[i].Get()));
  }
  engine::log::Info("Totol Player Available: " + std::to_string(CharacterUnlocked.size()));
}

bool CharacterHolder::isThisCharIdUnlock(int id) const {
  // The argument is an index into Characters, not a Player.ID: the character with ID 1 is asked
  // for with 0.
  const engine::SceneObject* c = CharacterAt(id);
  if (!c) return false;
  for (int identity : CharacterUnlocked)
    if (identity == Identity(c)) return true;
  return false;
}

void CharacterHolder::SwitchPlayer() {
  if (CharacterUnlocked.empty()) return;
  engine::Prefs& prefs = engine::Engine::Get().Preferences();
  const int stored = prefs.GetInt(GlobalValue::ChoosenCharacterInstanceID, 0);
  // A stored identity that is not in the unlocked list counts as position 0, so the switch then
  // goes to the second unlocked character, if there is one.
  size_t pos = 0;
  for (size_t i = 0; i < CharacterUnlocked.size(); ++i) {
    if (CharacterUnlocked[i] == stored) {
      pos = i;
      break;
    }
  }
  engine::log::Info("Current character position: " + std::to_string(pos));
  // With three unlocked, position 0 moves to 1 and position 2 wraps to 0.
  pos = pos + 1 < CharacterUnlocked.size() ? pos + 1 : 0;
  engine::SceneObject* next = nullptr;
  for (const engine::ObjectRef& c : Characters)
    if (c.Get() && Identity(c.Get()) == CharacterUnlocked[pos]) next = c.Get();
  if (!next) return;
  CharacterPicked = next;
  if (const Player* p = next->GetComponent<Player>())
    prefs.SetInt(GlobalValue::ChoosenCharacterID, p->ID);
  // Without this write the next OnUpdate would read the old identity and put the previous
  // character back.
  prefs.SetInt(GlobalValue::ChoosenCharacterInstanceID, Identity(next));
  if (GameManager* gm = GameManager::Instance.Get()) gm->SwitchPlayerCharacter();
  engine::log::Info("New character position: " + std::to_string(pos));
}

void CharacterHolder::WaitTimeBackToMainPlayer(float delay, int playerID) {
  StopPartnerTimer();
  // A restart keeps the index remembered first: if 0 is held and a second call passes 2, the
  // return still goes to 0.
  if (originalPlayerID == kNoOriginal) originalPlayerID = playerID;
  partnerScene_ = GameManager::Instance.Get();
  waitTimeBack = StartRoutine(WaitTimeBackCo(delay));
}

engine::Routine CharacterHolder::WaitTimeBackCo(float delay) {
  isWaitingForBackMainPlayer = true;
  co_await engine::WaitForSeconds(delay);
  while (true) {
    // Fetched again on each pass, because the manager can change while the routine is suspended.
    const GameManager* gm = GameManager::Instance.Get();
    if (gm && gm->State == GameState::Playing) break;
    co_await engine::NextFrame();
  }
  // The routine is itself the caller here, so the flag keeps SwichBackToOriginalPlayer from
  // stopping it before the flash below has run.
  inTimer_ = true;
  SwichBackToOriginalPlayer();
  inTimer_ = false;
  if (BlackScreenUI* flash = BlackScreenUI::instance.Get()) {
    flash->Show(0.3f, engine::Color::White());
    co_await engine::WaitForSeconds(0.1f);
    if ((flash = BlackScreenUI::instance.Get())) flash->Hide(0.3f);
  }
}

void CharacterHolder::StopPartnerTimer() {
  if (!waitTimeBack.IsNull()) StopRoutine(waitTimeBack);
  waitTimeBack = {};
  isWaitingForBackMainPlayer = false;
}

bool CharacterHolder::PartnerSceneGone() const {
  // Having no manager counts as gone by itself; a bare comparison would find two nulls equal and
  // report the scene as still there.
  const GameManager* now = GameManager::Instance.Get();
  return !now || now != partnerScene_.Get();
}

void CharacterHolder::BackToMainPlayer() {
  StopPartnerTimer();
  SwichBackToOriginalPlayer();
}

void CharacterHolder::SwichBackToOriginalPlayer() {
  // The partner time ends here however it ends (timer, death, the leave button): a timer still
  // running would hand back a second time later.
  if (!inTimer_) StopPartnerTimer();
  // kNoOriginal is INT_MAX, beyond any index in the list, so CharacterAt returns null for it and
  // the fallback runs.
  if (engine::SceneObject* original = CharacterAt(originalPlayerID)) {
    CharacterPicked = original;
  } else {
    // No character remembered (a partner placed in the scene itself): the stored choice.
    engine::log::Warning("No character to switch back to: the picked character comes back");
    GetPickedCharacter();
  }
  isWaitingForBackMainPlayer = false;
  originalPlayerID = kNoOriginal;
  if (GameManager* gm = GameManager::Instance.Get()) gm->SwitchPlayerCharacter();
}

void CharacterHolder::ForgetPartner() {
  if (!isWaitingForBackMainPlayer) return;
  StopPartnerTimer();
  if (engine::SceneObject* original = CharacterAt(originalPlayerID)) CharacterPicked = original;
  originalPlayerID = kNoOriginal;
}

}  // namespace game
