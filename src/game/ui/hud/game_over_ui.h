// The game-over panel: an offer of free lives for a watched advertisement, or one life to go on
// with, then back to the level's start or the main menu.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class GameOverUI : public engine::Component {
 public:
  static void Describe();

  int RewaredLive = 3;            // lives a watched advertisement gives
  engine::ObjectRef ContinueBut;  // the watch-for-lives button
  engine::Ref<engine::Text> rewardTxt;

  void OnEnable() override;
  void OnStart() override;

  void FreeLive();
  // No advertisement: the run goes on with one life.
  void NoWatch();
  void Exit();
  void Restart();
  void AdsManager_AdResult(bool isSuccess, int rewarded);
};

}  // namespace game
