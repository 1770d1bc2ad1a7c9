/*
 * Cycles through a list of platforms on a timer, keeping the current one and the one before it
 * active. OnStart builds the working list and shows the first pair; OnUpdate counts down and
 * advances the index; ShowPlatformer does the switching. The stop callbacks freeze the countdown
 * through isStop.
 */
#include "game/level/mechanisms/show_hide_platformer.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/core/global_value.h"
#include "game/level/level_helpers.h"

namespace game {

void ShowHidePlatformer::Describe() {
  using T = ShowHidePlatformer;
  engine::Register<T>("ShowHidePlatformer")
      .Base<engine::Component>()
      .Field("sound", &T::sound)
      .Field("platformers", &T::platformers)
      .Field("showTime", &T::showTime)
      .Field("ASource", &T::ASource)
      .Method("ShowPlatformer", &T::ShowPlatformer)
      .Method("IOnStopMovingOn", &T::IOnStopMovingOn)
      .Method("IOnStopMovingOff", &T::IOnStopMovingOff);
}

void ShowHidePlatformer::OnStart() {
  timer = showTime;
  current = 0;
  // Platforms inactive at this moment are left out of the cycle for good, as the list is built
  // only here.
  platformAvailable.clear();
  for (const engine::ObjectRef& r : platformers)
    if (engine::SceneObject* o = r.Get(); o && o->ActiveInHierarchy())
      platformAvailable.push_back(r);
  ShowPlatformer(0);
}

void ShowHidePlatformer::OnUpdate() {
  // Without any platform to show there is nothing to cycle.
  if (isStop || platformAvailable.empty()) return;
  // Tested before subtracting, so the switch comes one frame after the timer runs out: showTime 1
  // with frames of 0.25 switches on the fifth.
  if (timer > 0) {
    timer -= engine::time::Delta();
    return;
  }
  timer = showTime;
  current = (current + 1) % static_cast<int>(platformAvailable.size());
  ShowPlatformer(current);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
  const int n = static_cast<int>(platformAvailable.size());
  if (n == 0 || i < 0 || i >= n) return;
  for (const engine::ObjectRef& r : platformAvailable)
    if (engine::SceneObject* o = r.Get()) o->SetActive(false);
  engine::SceneObject* shown = platformAvailable[i].Get();
  if (shown) shown->SetActive(true);
  if (engine::AudioSource* src = ASource.Get(); src && shown) {
    src->clip = sound;
    src->volume = GlobalValue::isSound ? 0.5f : 0.0f;
    engine::SceneObject* p = level::CurrentPlayerObject();
    if (p && engine::Distance(shown->Position().xy(), p->Position().xy()) < 8) src->Play();
  }
  // Index 0 wraps to the last entry: of four platforms, step 0 shows 0 and 3, step 1 shows 1 and
  // 0. Each therefore stays for two steps, giving the player time to cross.
  if (engine::SceneObject* prev = platformAvailable[i == 0 ? n - 1 : i - 1].Get())
    prev->SetActive(true);
}

}  // namespace game
