// One button of the level map. Its object's name is the level's number ("1", "2", ...); on its
// first frame it shows whether the level is open, shines on the next level to play (and pages
// the map to it) and shows the scrolls already found there.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class Level : public engine::Component {
 public:
  static void Describe();

  int group = 1;  // the map page that holds it
  int levelNumber = 1;
  bool isUnlock = false;  // always open
  engine::Ref<engine::Text> numberTxt;
  engine::ObjectRef imageLocked;
  engine::ObjectRef starGroup;
  engine::ObjectRef star1;
  engine::ObjectRef star2;
  engine::ObjectRef star3;
  engine::ObjectRef shiningFX;
  engine::ObjectRef Openning;
  bool disableStarGroup = false;

  void OnStart() override;

  // Plays the level: a locked button, a swipe across the map or a second tap while the play
  // scene loads does nothing.
  void Play();
  // The number the button stands for: its name read as a number, else levelNumber.
  int Number() const;
  // Open on the map (as of its first frame).
  bool IsOpen() const { return open_; }

 private:
  bool open_ = false;
};

}  // namespace game
