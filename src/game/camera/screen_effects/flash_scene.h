// The splash: on its first frame it waits `delay` seconds, then loads the scene `sceneLoad`
// in the background.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/scenes.h"

namespace game {

class FlashScene : public engine::Component {
 public:
  std::string sceneLoad = "scene name";  // set by the content
  float delay = 2;                       // scaled seconds

  static void Describe();

  // The background load once started (null before, or when the scene is unknown).
  const std::shared_ptr<engine::AsyncLoad>& Loading() const { return load_; }

  void OnStart() override;

 private:
  engine::Routine Run();
  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace game
