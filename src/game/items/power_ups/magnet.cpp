/*
 * Draws coins to the player for a limited time. ActiveMagnet starts the timer that opens
 * isWorking, and while that is set OnTriggerStay gives Stars to objects tagged "Coin" in reach.
 */
#include "game/items/power_ups/magnet.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/items/movers/star.h"
#include "game/level/level_helpers.h"

namespace game {

void Magnet::Describe() {
  engine::Register<Magnet>("Magnet")
      .Base<engine::Component>()
      .Field("icon", &Magnet::icon)
      .Field("isWorking", &Magnet::isWorking)
      .Field("followPlayer", &Magnet::followPlayer)
      .Field("followOffset", &Magnet::followOffset)
      .Method("ActiveMagnet", &Magnet::ActiveMagnet);
}

void Magnet::OnCreate() {
  if (engine::SceneObject* i = icon.Get()) i->SetActive(false);
}

void Magnet::OnStart() {
  Instance = this;
}

void Magnet::OnDisable() {
  if (Instance.Get() == this) Instance = nullptr;
}

void Magnet::OnFixedUpdate() {
  if (!followPlayer) return;
  const engine::SceneObject* p = level::CurrentPlayerObject();
  if (!p) return;
  const engine::Vec3 at = p->Position();
  // The offset shifts x and y only; z is the player's own.
  Owner()->SetPosition({at.x + followOffset.x, at.y + followOffset.y, at.z});
}

void Magnet::OnTriggerStay(engine::Collider& other) {
  if (!isWorking || other.Owner()->Tag() != "Coin") return;
  // Stars are not taken off here when the time ends, so a coin already caught keeps coming.
  other.Owner()->AddComponent<Star>();
}

void Magnet::ActiveMagnet(float timeUse) {
  // Stopping the old timer makes a new magnet restart the time: a 10 s magnet renewed after 6 s
  // ends at 16 s, not at 10.
  StopRoutine(work_);
  work_ = StartRoutine(WorkCo(timeUse));
}

engine::Routine Magnet::WorkCo(float timeUse) {
  if (engine::SceneObject* i = icon.Get()) i->SetActive(true);
  isWorking = true;
  co_await engine::WaitForSeconds(timeUse);
  isWorking = false;
  if (engine::SceneObject* i = icon.Get()) i->SetActive(false);
}

}  // namespace game
