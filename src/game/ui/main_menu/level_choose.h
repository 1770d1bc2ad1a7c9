// A level map that shows one block of level buttons at a time, with next and previous.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class LevelChoose : public engine::Component {
 public:
  static void Describe();

  std::vector<engine::ObjectRef> Levels;  // the blocks
  int numberBlock = 0;
  int currentBlock = 1;  // from 1

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

  void Next();
  void Previous();

 private:
  void ShowBlock();
};

}  // namespace game
