// Platforms that appear in turn: two neighbours are shown at a time and the pair moves on
// every showTime seconds.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/game_state.h"

namespace game {

class ShowHidePlatformer : public engine::Component, public IListener {
 public:
  static void Describe();

  std::shared_ptr<engine::AudioClip> sound;
  std::vector<engine::ObjectRef> platformers;
  std::vector<engine::ObjectRef> platformAvailable;
  float showTime = 1;  // seconds
  float timer = 0;
  int current = 0;
  engine::Ref<engine::AudioSource> ASource;
  bool isStop = false;

  void OnStart() override;
  void OnUpdate() override;
  void ShowPlatformer(int i);
  void IOnStopMovingOn() override { isStop = true; }
  void IOnStopMovingOff() override { isStop = false; }
};

}  // namespace game
