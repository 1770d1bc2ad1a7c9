// The game manager of a play scene: game state, the current player, game listeners, coins,
// death with respawn at the last checkpoint, and the win.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "game/core/game_state.h"

namespace game {

class ControllerInput;
class Player;
class SoundManager;
class MenuManager;

class GameManager : public engine::Component {
 public:
  static void Describe();
  static constexpr int kExecutionOrder = -100;
  static inline engine::Ref<GameManager> Instance;

  GameState State = GameState::Menu;
  engine::Ref<game::Player> Player;
  std::vector<engine::Ref<IListener>> listeners;
  engine::ObjectRef clonePlayer;  // inactive copy of the player: the respawn template
  engine::ObjectRef currentCheckpoint;
  int checkpointDir = 1;
  engine::Vec3 currentPlayerPos;
  int Coin = 0;
  engine::ObjectRef FloatingText;  // template
  bool isUsingShield = false;
  bool isStopTimerActivating = false;
  bool isSpecialBullet = false;
  bool isInDialogue = false;
  bool isHasKey = false;
  engine::ObjectRef partnerTempItem;  // the pick-up a partner left behind when it was left
  bool isPlayerFacingRight = true;
  engine::Ref<ControllerInput> controllerInput;  // set by the controls themselves
  engine::Ref<game::SoundManager> soundManager;  // found at the end of the first frame
  engine::Ref<game::MenuManager> menuManager;    // found at the end of the first frame
  // Every broadcast of this scene in order: the operation's name and the frame it went out in
  // (for the state dump; a handful per level).
  struct SentBroadcast {
    const char* name;
    uint64_t frame;
  };
  std::vector<SentBroadcast> broadcasts;
  // The follow camera's limits when the current checkpoint was taken (or at the start): a
  // respawn puts them back, so limits slid since then never strand the new player outside.
  engine::Vec2 checkpointCameraMin, checkpointCameraMax;
  bool hasCheckpointCamera = false;

  void OnCreate() override;
  void OnStart() override;

  // Begins play: the player may move, every listener of the scene is gathered, IPlay sent.
  void StartGame();
  void AddListener(IListener* listener);
  void RemoveListener(IListener* listener);
  void Gamepause();
  void UnPause();
  // The level is won: Success, scrolls recorded, ISuccess sent; 1 s later the coins are saved.
  void GameFinish();
  // The player died: one life spent (from the level map only), IGameOver sent, then the
  // game-over screen or the respawn 1.5 s later. Ignored while already GameOver.
  void GameOver();
  void Continues(bool resetGame);
  void ResetValue();
  void SwitchPlayerCharacter();
  void InitPlayer();
  void AllowPlayerMoving();
  void AddCoin(int addcoin, engine::SceneObject* position);
  void AddNormalBullet(int addbullet, engine::SceneObject* position);
  // Shown only while Playing: a copy of FloatingText at the screen point of `position`.
  void ShowFloatingText(const std::string& text, engine::Vec2 position, engine::Color color);
  void ActiveStopTimer(bool active) { isStopTimerActivating = active; }
  // Makes `checkpoint` the one a respawn returns to, with the camera limits in force now.
  void SetCheckpoint(engine::SceneObject* checkpoint);
  bool isPlayerStandOnElevator() { return false; }

 private:
  // Calls `op` on every listener still there, in list order.
  void Broadcast(void (IListener::*op)(), const char* name);
  // The character template picked in the main menu, or null.
  engine::SceneObject* PickedCharacter() const;
  engine::Routine FirstFrameCo();
  engine::Routine GotoCheckPointCo(float time);
  engine::Routine FinishCo();
  void RememberCameraWindow();
  void RestoreCameraWindow();
};

}  // namespace game
