/*
 * Carries a scroll from touch to HUD slot. OnTrigger marks it taken and records where it starts,
 * then FlyCo moves it, and only on arrival lights the slot and pays the coins. IPlay takes the
 * short way for a scroll already saved: it lights the slot and removes the object without coins.
 */
#include "game/items/scroll_item.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/game_mode.h"
#include "game/core/global_value.h"
#include "game/level/level_helpers.h"
#include "game/ui/hud/menu_gui.h"

namespace game {

void ScrollItem::Describe() {
  engine::Register<ScrollItem>("ScrollItem")
      .Base<engine::Component>()
      .Field("ID", &ScrollItem::ID)
      .Field("sound", &ScrollItem::sound)
      .Field("effect", &ScrollItem::effect)
      .Field("giveCoin", &ScrollItem::giveCoin)
      .Field("isCollected", &ScrollItem::isCollected)
      .Field("moveToTargetSpeed", &ScrollItem::moveToTargetSpeed)
      .Field("startPos", &ScrollItem::startPos)
      .Method("OnTrigger", &ScrollItem::OnTrigger);
}

void ScrollItem::OnTrigger() {
  if (isCollected) return;
  isCollected = true;
  if (GameMode::Instance.Get()) GlobalValue::SetBigStar(ID);
  level::PlaySfx(sound);
  engine::SceneObject* self = Owner();
  if (engine::SceneObject* fx = effect.Get())
    engine::Engine::Get().Instantiate(*fx, self->Position(), engine::Quat::Identity());
  startPos = self->Position().xy();
  StartRoutine(FlyCo());
}

engine::Routine ScrollItem::FlyCo() {
  float p = 0;
  while (p < 1) {
    // Progress depends on time, not frames: at speed 5 a frame of 0.02 s adds 0.1, so the flight
    // takes about 0.2 s.
    p += engine::time::Delta() * moveToTargetSpeed;
    // The slot is read every frame: the camera moves during the flight.
    Menu_GUI* hud = Menu_GUI::Instance.Get();
    // Without a HUD the target is the start itself, so the scroll stays at its x and y until the
    // progress runs out.
    const engine::Vec2 target = hud ? hud->maskUIPosition(ID) : startPos;
    // The last step can overshoot: 0.95 plus 0.1 gives 1.05, held to 1 so the scroll ends exactly
    // on the slot.
    const float k = std::min(1.0f, std::max(0.0f, p));
    Owner()->SetPosition(
        {startPos.x + (target.x - startPos.x) * k, startPos.y + (target.y - startPos.y) * k, 0});
    co_await engine::NextFrame();
  }
  if (Menu_GUI* hud = Menu_GUI::Instance.Get()) hud->ScrollCollectAnim(ID);
  if (GameManager* gm = GameManager::Instance.Get()) gm->AddCoin(giveCoin, Owner());
  Owner()->SetActive(false);
}

void ScrollItem::IPlay() {
  if (!GameMode::Instance.Get() || !GlobalValue::IsScrollLevelAte(ID)) return;
  if (Menu_GUI* hud = Menu_GUI::Instance.Get()) hud->ScrollCollectAnim(ID);
  engine::Engine::Get().Remove(Owner());
}

}  // namespace game
