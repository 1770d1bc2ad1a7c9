/*
 * Waits in a routine, then starts the background load and keeps its handle in load_, where
 * Loading() reads it.
 */
#include "game/camera/screen_effects/flash_scene.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"

namespace game {

void FlashScene::Describe() {
  engine::Register<FlashScene>("FlashScene")
      .Base<engine::Component>()
      .Field("sceneLoad", &FlashScene::sceneLoad)
      .Field("delay", &FlashScene::delay);
}

void FlashScene::OnStart() {
  StartRoutine(Run());
}

engine::Routine FlashScene::Run() {
  co_await engine::WaitForSeconds(delay);
  load_ = engine::Engine::Get().Scenes().LoadAsync(sceneLoad);
  // A null handle is reported once and the routine ends; there is no second attempt.
  if (!load_) engine::log::Error("FlashScene: there is no scene \"" + sceneLoad + "\" to load");
}

}  // namespace game
