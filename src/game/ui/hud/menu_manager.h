// The in-game menu of a play scene: its panels, the HUD and the on-screen controls. The game
// flow, the bosses and the doors call these operations; the panels themselves come with the
// menus, and until then only the pause acts.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class MenuManager : public engine::Component {
 public:
  static void Describe();
  static inline engine::Ref<MenuManager> Instance;

  void OnCreate() override;

  // The pause button: pauses a running game, resumes a paused one.
  void Pause();
  void Gamefinish();
  void GameOver();
  void Continues();
  void ShowController();
  void HideController();
  void TurnController(bool on);
  void TurnGUI(bool on);
};

}  // namespace game
