// Scene helpers: the first scene's hand-over to the next scene after a delay, and objects that
// are active only in one named scene.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class SoundManager;

class LoadScene : public engine::Component {
 public:
  float delay = 1;  // scaled seconds after the first frame
  std::string loadSceneName = "MainMenu";
  // The level the loaded scene plays (-1 keeps the run's choice). The level map sets it once
  // there is one; until then the first scene chooses level 1 this way. An empty
  // loadSceneName loads nothing: only the level is chosen (another component hands over).
  int levelPlaying = -1;

  static void Describe();
  void OnStart() override;

 private:
  engine::Routine LoadCo();
};

class HandleScenes : public engine::Component {
 public:
  std::string sceneName = "name";
  engine::ObjectRef main;  // the camera's object
  engine::Ref<SoundManager> sound;
  engine::ObjectRef menu;
  engine::ObjectRef UIEvent;

  static void Describe();
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Apply();
};

}  // namespace game
