/*
 * Spawns as a chain: Play starts SpawnCo with a random delay, and SpawnCo spawns at once, waits,
 * then calls Play again while the limit and game state allow it. counter serves both as the limit
 * and as the position in the spawn order. OnDisable breaks the chain and stores the count under
 * the root object's name.
 */
#include "game/level/mechanisms/auto_spawn.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/level/level_helpers.h"

namespace game {

void AutoSpawn::Describe() {
  using T = AutoSpawn;
  engine::Register<T>("AutoSpawn")
      .Base<engine::Component>()
      .Field("keepCurrenSpawnItemInResetMode", &T::keepCurrenSpawnItemInResetMode)
      .Field("spawnOrder", &T::spawnOrder)
      .Field("SpawnObjects", &T::SpawnObjects)
      .Field("maxItemsSpawned", &T::maxItemsSpawned)
      .Field("autoSpawn", &T::autoSpawn)
      .Field("TimeMin", &T::TimeMin)
      .Field("TimeMax", &T::TimeMax)
      .Field("spawnSound", &T::spawnSound)
      .Field("spawnSoundVolume", &T::spawnSoundVolume)
      .Method("Play", &T::Play);
}

void AutoSpawn::OnStart() {
  objectID = Owner()->Root()->Name();
  counter = 0;
  if (autoSpawn) Play();
}

void AutoSpawn::OnDisable() {
  StopAllRoutines();
  // The name is empty until OnStart has run, and then nothing is stored.
  if (!objectID.empty()) GlobalValue::AutoSpawnStore(objectID, counter);
}

void AutoSpawn::Play() {
  StartRoutine(SpawnCo(engine::random::Range(TimeMin, TimeMax)));
}

engine::Routine AutoSpawn::SpawnCo(float delay) {
  // A spawner without templates has nothing to drop.
  const int n = static_cast<int>(SpawnObjects.size());
  if (counter < maxItemsSpawned && n > 0) {
    // With three templates in order, counter 0 to 4 picks 0, 1, 2, 0, 1.
    const int index = spawnOrder ? counter % n : engine::random::Below(n);
    level::SpawnEffect(SpawnObjects[index], Owner()->Position());
    counter += 1;
    level::PlaySfx(spawnSound, spawnSoundVolume);
  }
  co_await engine::WaitForSeconds(delay);
  GameManager* gm = GameManager::Instance.Get();
  // The chain ends if the game is not in play at this moment; only another Play call starts it
  // again.
  if (maxItemsSpawned > 0 && counter < maxItemsSpawned && n > 0 && gm &&
      gm->State == GameState::Playing)
    Play();
}

}  // namespace game
