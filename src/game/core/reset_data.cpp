#include "game/core/reset_data.h"

#include "engine/core/fields.h"

#include "engine/core/engine.h"
#include "game/core/global_value.h"

namespace game {

void ResetData::Reset() {
  GlobalValue::LevelPass(0);
}

void ResetData::ResetGame() {
  engine::Engine& e = engine::Engine::Get();
  e.Preferences().DeleteAll();
  int index = e.Scenes().ActiveIndex();
  if (index >= 0) e.Scenes().LoadAsync(index);
}

void ResetData::Describe() {
  engine::Register<ResetData>("ResetData")
      .Base<engine::Component>()
      .Method("Reset", &ResetData::Reset)
      .Method("ResetGame", &ResetData::ResetGame);
}

}  // namespace game
