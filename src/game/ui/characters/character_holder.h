// The character holder of the run: the list of playable characters, which of them are bought,
// the one picked (every play scene builds its player from it) and the timed return from a
// partner character. It lives across scene loads; a later copy removes itself.
#pragma once

#include <climits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/core/interfaces.h"

namespace game {

class GameManager;

class CharacterHolder : public engine::Component, public IListener, public ICharacterHolder {
 public:
  static void Describe();
  // Before the game manager of a scene, which builds its player from the picked character.
  static constexpr int kExecutionOrder = -300;
  static constexpr int kNoOriginal = INT_MAX;
  static inline engine::Ref<CharacterHolder> Instance;

  // Every playable character in ID order: entry i is the template whose Player.ID is i + 1.
  std::vector<engine::ObjectRef> Characters;
  engine::ObjectRef CharacterPicked;
  // Identities of the bought characters' templates (the first one is always there).
  std::vector<int> CharacterUnlocked;
  // Index in Characters of the character a partner hands back to; kNoOriginal: none.
  int originalPlayerID = kNoOriginal;
  bool isWaitingForBackMainPlayer = false;
  engine::RoutineHandle waitTimeBack;

  void OnCreate() override;
  void OnUpdate() override;
  void OnRemove() override;

  // The next bought character (wrapping to the first) becomes the picked one, stored, and
  // replaces the player of a play scene.
  void SwitchPlayer();
  // Starts (or restarts) the partner time: after `delay` seconds of play the character with
  // index `playerID` comes back.
  void WaitTimeBackToMainPlayer(float delay, int playerID);
  // Ends the partner time now.
  void BackToMainPlayer();
  void SwichBackToOriginalPlayer() override;
  bool isThisCharIdUnlock(int id) const;
  void UpdateUnlockCharacter() override;
  // Re-reads the stored choice: the first character unless a stored identity matches one.
  void GetPickedCharacter();
  engine::SceneObject* PickedCharacter() const override { return CharacterPicked.Get(); }
  // The character template with this index, or null.
  engine::SceneObject* CharacterAt(int index) const;
  // The template's stored identity (stable across runs).
  static int Identity(const engine::SceneObject* character);

  void ISuccess() override { ForgetPartner(); }
  void IGameOver() override { ForgetPartner(); }

 private:
  engine::Routine WaitTimeBackCo(float delay);
  void StopPartnerTimer();
  // A win or a death ends the partner time without a switch in the scene.
  void ForgetPartner();
  // The scene of the partner time is gone (a restart, the menu): nothing to hand back to.
  bool PartnerSceneGone() const;
  bool inTimer_ = false;
  engine::Ref<GameManager> partnerScene_;
};

}  // namespace game
