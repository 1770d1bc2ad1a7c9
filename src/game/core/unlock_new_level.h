// The level map's button that opens the next level for a watched rewarded advertisement.
#pragma once

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/component.h"

namespace game {

class UnlockNewLevel : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> soundReward;

  static void Describe();
  // Click sound, then ShowRewardedAd().
  void ShowRewardVideo();
  // Only with a rewarded advertisement ready: once it was watched, the reward sound, one more
  // level passed and the scene reloaded.
  void ShowRewardedAd();

 private:
  void OnAdResult(bool watched);
};

}  // namespace game
