// The game state of a play scene and the listener interface of game events.
#pragma once

namespace game {

enum class GameState { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4, Waiting = 5 };

// Receives the game manager's broadcasts (and the stop-time item's); most implementations leave
// most operations empty.
class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};

}  // namespace game
