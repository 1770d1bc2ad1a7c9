/*
 * Pages through blocks of level buttons by hiding every block and then activating the current one.
 * Next and Previous just move currentBlock by one and leave the range check to ShowBlock.
 */
#include "game/ui/main_menu/level_choose.h"

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"

namespace game {

void LevelChoose::Describe() {
  engine::Register<LevelChoose>("LevelChoose")
      .Base<engine::Component>()
      .Field("Levels", &LevelChoose::Levels)
      .Field("numberBlock", &LevelChoose::numberBlock)
      .Field("currentBlock", &LevelChoose::currentBlock)
      .Method("Next", &LevelChoose::Next)
      .Method("Previous", &LevelChoose::Previous);
}

void LevelChoose::OnEnable() {
  currentBlock = 1;
  SoundManager::Click();
}

void LevelChoose::OnDisable() {
  SoundManager::Click();
}

void LevelChoose::OnStart() {
  // The list decides the count, so a value set beforehand in numberBlock is overwritten.
  numberBlock = static_cast<int>(Levels.size());
}

void LevelChoose::Next() {
  ++currentBlock;
  ShowBlock();
}

void LevelChoose::Previous() {
  --currentBlock;
  ShowBlock();
}

void LevelChoose::ShowBlock() {
  SoundManager::Click();
  for (const engine::ObjectRef& block : Levels)
    if (engine::SceneObject* o = block.Get()) o->SetActive(false);
  // Must precede the clamp, whose upper bound may not be below 1.
  if (numberBlock < 1) return;
  // With 3 blocks, Next on block 3 gives 4 and comes back to 3; Previous on block 1 stays at 1.
  currentBlock = std::clamp(currentBlock, 1, numberBlock);
  if (currentBlock - 1 < static_cast<int>(Levels.size()))
    if (engine::SceneObject* o = Levels[currentBlock - 1].Get()) o->SetActive(true);
}

}  // namespace game
