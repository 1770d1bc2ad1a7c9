// A play scene with the in-game panels built in code: every panel is a plain object the menu
// switches, the scene list knows the play scene, the main menu and the tutorial, and loads
// after the first build only record the scene's name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/game_mode.h"
#include "game/ui/hud/menu_manager.h"
#include "hud_world.h"

namespace game::testing {

class PanelWorld : public HudWorld {
 protected:
  ~PanelWorld() override { engine::time::SetScale(1); }

  // Opens `scene` (the play scene unless given) with a player, the HUD and the menu; the
  // opening is left to run unless `untilPlay` is set.
  void OpenScene(const std::string& scene = "Playing", bool untilPlay = true,
                 std::vector<std::string> list = {"Logo", "MainMenu", "Playing", "Tutorial"}) {
    engine.Scenes().SetSceneList(std::move(list));
    engine.Scenes().SetBuilder([this](const std::string& name, const auto&) {
      built.push_back(name);
      return true;
    });
    ASSERT_TRUE(engine.Scenes().LoadNow(scene));
    built.clear();
    MakePlayScene(false);
    MakeHud();
    auto panel = [this](const char* name) {
      engine::SceneObject* o = engine.CreateObject(name);
      return o;
    };
    engine::SceneObject* holder = engine.CreateObject("Menu");
    holder->SetActive(false);  // the fields are set before the menu's creation runs
    menu = holder->AddComponent<MenuManager>();
    menu->Startmenu = panel("Start");
    menu->levelNumber =
        engine.CreateObject("LevelNumber", menu->Startmenu.Get())->AddComponent<engine::Text>();
    menu->GUI = hudObject;
    controlsPlatform = panel("ControllerPlatform");
    menu->Controller = engine.CreateObject("Controls", controlsPlatform);
    menu->ControllerPlatform = controlsPlatform;
    menu->Gameover = panel("GameOver");
    menu->GameFinish = panel("LevelComplete");
    menu->GamePause = panel("Pause");
    menu->LoadingScreen = panel("Loading");
    holder->SetActive(true);
    gm->menuManager = menu;  // the manager's own look-up ran before the menu was made
    if (untilPlay) RunUntilPlay();
  }

  void RunUntilPlay() {
    for (int i = 0; i < 200 && !(P() && P()->isPlaying); ++i) engine.StepFrames(1);
    ASSERT_TRUE(P() && P()->isPlaying);
  }

  void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60 + 0.5f)); }

  static bool On(const engine::ObjectRef& r) { return r && r->ActiveSelf(); }
  int IPlays() const {
    int n = 0;
    for (const auto& b : gm->broadcasts) n += std::string(b.name) == "IPlay";
    return n;
  }

  MenuManager* menu = nullptr;
  engine::SceneObject* controlsPlatform = nullptr;
  std::vector<std::string> built;  // scenes loaded after the first
};

}  // namespace game::testing
