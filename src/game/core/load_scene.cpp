/*
 * Hands over from one scene to the next after a delay, and keeps a group of objects active only
 * while one named scene is the active one. The hand-over is a routine started on the first frame.
 * The scene match is polled on creation and on every update, so a change of scene needs no event.
 */
#include "game/core/load_scene.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"

namespace game {

void LoadScene::Describe() {
  engine::Register<LoadScene>("LoadScene")
      .Base<engine::Component>()
      .Field("delay", &LoadScene::delay)
      .Field("loadSceneName", &LoadScene::loadSceneName)
      .Field("levelPlaying", &LoadScene::levelPlaying);
}

void LoadScene::OnStart() {
  StartRoutine(LoadCo());
}

engine::Routine LoadScene::LoadCo() {
  if (delay > 0) co_await engine::WaitForSeconds(delay);
  // Written before the load is requested, so the next scene finds its level, and before the test
  // for an empty name, so the choice counts without a load.
  if (levelPlaying >= 0) GlobalValue::levelPlaying = levelPlaying;
  if (loadSceneName.empty()) co_return;
  if (!engine::Engine::Get().Scenes().LoadAsync(loadSceneName))
    engine::log::Error("LoadScene: no scene \"" + loadSceneName + "\" in the pack");
}

void HandleScenes::Describe() {
  engine::Register<HandleScenes>("HandleScenes")
      .Base<engine::Component>()
      .Field("sceneName", &HandleScenes::sceneName)
      .Field("main", &HandleScenes::main)
      .Field("sound", &HandleScenes::sound)
      .Field("menu", &HandleScenes::menu)
      .Field("UIEvent", &HandleScenes::UIEvent);
}

void HandleScenes::OnCreate() {
  Apply();
}

void HandleScenes::OnUpdate() {
  Apply();
}

void HandleScenes::Apply() {
  const bool here = engine::Engine::Get().Scenes().ActiveName() == sceneName;
  auto set = [here](engine::SceneObject* o) {
    // Touches only an object whose own flag differs, so the per-frame call switches nothing while
    // the scene stays the same.
    if (o && o->ActiveSelf() != here) o->SetActive(here);
  };
  set(main.Get());
  set(sound ? sound->Owner() : nullptr);
  set(menu.Get());
  set(UIEvent.Get());
}

}  // namespace game
