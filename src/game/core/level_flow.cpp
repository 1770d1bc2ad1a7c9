/*
 * Chooses the scene to go to, resets the time scale and asks the engine to load it. The level
 * number travels to the next scene in GlobalValue::levelPlaying.
 */
#include "game/core/level_flow.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/core/game_mode.h"
#include "game/core/global_value.h"

namespace game {
namespace {

// Returns the requested name even if loading failed, which is only logged.
std::string Open(const std::string& scene) {
  if (!engine::Engine::Get().Scenes().Load(scene))
    engine::log::Error("no scene \"" + scene + "\" in the pack");
  return scene;
}

}  // namespace

std::string LevelFlow::NextLevelScene() {
  if (engine::Engine::Get().Scenes().ActiveName() == kTutorial) return kMainMenu;
  GlobalValue::levelPlaying += 1;
  // With totalLevel 18, going on from 17 plays 18, while 18 becomes 19 and leads home. Without a
  // GameMode there is no upper limit.
  if (const GameMode* mode = GameMode::Instance.Get();
      mode && GlobalValue::levelPlaying > mode->totalLevel) {
    engine::log::Error(
        "Exceed the levels, go to HOME SCENE! Set the total level in the GameMode object in the "
        "Logo scene");
    return kMainMenu;
  }
  return kPlaying;
}

std::string LevelFlow::NextLevel() {
  engine::time::SetScale(1);
  return Open(NextLevelScene());
}

std::string LevelFlow::RestartLevel() {
  engine::time::SetScale(1);
  return Open(engine::Engine::Get().Scenes().ActiveName());
}

std::string LevelFlow::GoHome() {
  engine::time::SetScale(1);
  return Open(kMainMenu);
}

}  // namespace game
