/*
 * Trades a watched rewarded advertisement for one more passed level. The result arrives later in a
 * callback, which passes it to the button only if the button still exists.
 */
#include "game/core/unlock_new_level.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "game/audio/sound_manager.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"

namespace game {

void UnlockNewLevel::Describe() {
  engine::Register<UnlockNewLevel>("UnlockNewLevel")
      .Base<engine::Component>()
      .Field("soundReward", &UnlockNewLevel::soundReward)
      .Method("ShowRewardVideo", &UnlockNewLevel::ShowRewardVideo)
      .Method("ShowRewardedAd", &UnlockNewLevel::ShowRewardedAd);
}

void UnlockNewLevel::ShowRewardVideo() {
  SoundManager::Click();
  ShowRewardedAd();
}

void UnlockNewLevel::ShowRewardedAd() {
  IAdvertising* ads = IAdvertising::Instance.Get();
  // Returns before the flag is touched, since only the callback below sets it back.
  if (!ads || !ads->isRewardedAdReady()) return;
  GlobalValue::allowClickZaltoAdAgain = false;
  // A handle instead of `this`, because the button may be gone when the callback runs. The flag is
  // restored even then.
  engine::Ref<UnlockNewLevel> self = this;
  ads->ShowRewardedAd([self](bool watched) {
    GlobalValue::allowClickZaltoAdAgain = true;
    if (UnlockNewLevel* button = self.Get()) button->OnAdResult(watched);
  });
}

void UnlockNewLevel::OnAdResult(bool watched) {
  if (!watched) return;
  SoundManager::PlaySfx(soundReward, 0.5f);
  // Raised before the reload, for example from 3 to 4, so the reloaded scene reads the new count.
  GlobalValue::LevelPass(GlobalValue::LevelPass() + 1);
  engine::Engine& e = engine::Engine::Get();
  if (const int index = e.Scenes().ActiveIndex(); index >= 0) e.Scenes().Load(index);
}

}  // namespace game
