/*
 * Runs a bridge piece through one fall and return. Work starts a routine that gives the warning,
 * waits delayFalling seconds, then hands the body to physics. RespawnPos is the way back, reached
 * by a timed Invoke under AfterTime or through IOnRespawn under PlayerDead. isWorking covers the
 * whole cycle: it blocks a second Work and tells IOnRespawn that there is something to put back.
 */
#include "game/level/mechanisms/bridge.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "game/level/level_helpers.h"

namespace game {

void Bridge::Describe() {
  engine::RegisterEnum<RespawnType>("RespawnType", {{"PlayerDead", 0}, {"AfterTime", 1}});
  engine::Register<Bridge>("Bridge")
      .Base<engine::Component>()
      .Field("respawnType", &Bridge::respawnType)
      .Field("delayRespawn", &Bridge::delayRespawn)
      .Field("delayFalling", &Bridge::delayFalling)
      .Field("soundBridge", &Bridge::soundBridge)
      .Method("Work", &Bridge::Work)
      .Method("RespawnPos", &Bridge::RespawnPos);
}

void Bridge::OnStart() {
  oriPos = Owner()->Position();
}

void Bridge::Work() {
  if (isWorking) return;
  isWorking = true;
  StartRoutine(WorkCo());
}

engine::Routine Bridge::WorkCo() {
  level::PlaySfx(soundBridge);
  level::SetTrigger(GetComponent<engine::Animator>(), "Shake");
  co_await engine::WaitForSeconds(delayFalling);
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetBodyType(engine::BodyType::Dynamic);
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
  if (respawnType == RespawnType::AfterTime) Invoke("RespawnPos", delayRespawn);
}

void Bridge::RespawnPos() {
  // WorkCo may still be waiting out delayFalling when the player respawns; left running, it would
  // drop the bridge just after it was put back.
  StopAllRoutines();
  Owner()->SetPositionAndRotation(oriPos, engine::Quat{});
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(true);
  if (auto* rb = GetComponent<engine::Rigidbody>()) {
    rb->SetBodyType(engine::BodyType::Kinematic);
    // The fall leaves speed and spin on the body; both are cleared so that the next fall starts
    // from rest.
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
  isWorking = false;
  level::SetTrigger(GetComponent<engine::Animator>(), "reset");
}

// A bridge that fell while the player lived is put back for the next try.
void Bridge::IOnRespawn() {
  if (respawnType == RespawnType::PlayerDead && isWorking) RespawnPos();
}

}  // namespace game
