// The level-complete panel: the big stars taken in the level appear one after the other, each
// with its sound; the next-level button is there when the level came from the level map.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class MainMenu_GameSuccess : public engine::Component {
 public:
  static void Describe();

  engine::ObjectRef Star1;
  engine::ObjectRef Star2;
  engine::ObjectRef Star3;
  engine::ObjectRef NextBut;
  std::shared_ptr<engine::AudioClip> soundStar1;
  std::shared_ptr<engine::AudioClip> soundStar2;
  std::shared_ptr<engine::AudioClip> soundStar3;

  void OnStart() override;

  // Stars shown so far (0..3), for tests and the state dump.
  int StarsShown() const;

 private:
  engine::Routine RevealCo();
};

}  // namespace game
