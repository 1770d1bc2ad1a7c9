/*
 * Slows the global time scale when the player enters and puts it back on leaving, on death or when
 * the zone is switched off. tracking_ marks a slow-down still to be undone, while isWorking blocks
 * a new one.
 */
#include "game/items/power_ups/slow_game_speed.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/player/player.h"

namespace game {

void SlowGameSpeed::Describe() {
  engine::Register<SlowGameSpeed>("SlowGameSpeed")
      .Base<engine::Component>()
      .Field("speed", &SlowGameSpeed::speed)
      .Field("canUseAgain", &SlowGameSpeed::canUseAgain)
      .Field("isWorking", &SlowGameSpeed::isWorking)
      .Field("ori", &SlowGameSpeed::ori)
      .Method("Begin", &SlowGameSpeed::Begin)
      .Method("End", &SlowGameSpeed::End);
}

void SlowGameSpeed::OnStart() {
  // Read once: End returns to this value, not to the scale in force when the player entered.
  ori = engine::time::Scale();
}

void SlowGameSpeed::Begin() {
  engine::time::SetScale(speed);
}

void SlowGameSpeed::End() {
  engine::time::SetScale(ori);
}

void SlowGameSpeed::OnTriggerEnter(engine::Collider& other) {
  if (isWorking || !other.Owner()->GetComponent<Player>()) return;
  isWorking = true;
  inside_ = other.Owner();
  tracking_ = true;
  Begin();
}

void SlowGameSpeed::OnTriggerExit(engine::Collider& other) {
  if (!other.Owner()->GetComponent<Player>()) return;
  if (!tracking_) return;  // already ended by the player's death
  tracking_ = false;
  inside_ = nullptr;
  End();
  // With canUseAgain false, isWorking stays true and OnTriggerEnter turns away every later touch.
  isWorking = !canUseAgain;
}

void SlowGameSpeed::OnUpdate() {
  if (!tracking_) return;
  engine::SceneObject* p = inside_.Get();
  Player* player = p ? p->GetComponent<Player>() : nullptr;
  // Covers a player that is gone, inactive or no longer playing, for whom no exit may come;
  // clearing tracking_ makes a late exit do nothing.
  if (!player || !p->ActiveInHierarchy() || !player->isPlaying) {
    tracking_ = false;
    inside_ = nullptr;
    End();
    isWorking = !canUseAgain;
  }
}

void SlowGameSpeed::OnDisable() {
  if (tracking_ || isWorking) End();
  tracking_ = false;
}

}  // namespace game
