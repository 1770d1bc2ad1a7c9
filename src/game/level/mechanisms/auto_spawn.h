// A spawner that drops copies of its templates one random delay apart, up to a maximum, and
// keeps its count in the progress store when it is switched off.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace game {

class AutoSpawn : public engine::Component {
 public:
  static void Describe();

  bool keepCurrenSpawnItemInResetMode = true;   // not used
  bool spawnOrder = true;                       // false: pick at random
  std::vector<engine::ObjectRef> SpawnObjects;  // templates
  int maxItemsSpawned = 7;
  int counter = 0;
  bool autoSpawn = false;
  float TimeMin = 1, TimeMax = 2;  // seconds
  std::shared_ptr<engine::AudioClip> spawnSound;
  float spawnSoundVolume = 0.5f;
  std::string objectID;

  void OnStart() override;
  void OnDisable() override;
  void Play();

 private:
  engine::Routine SpawnCo(float delay);
};

}  // namespace game
