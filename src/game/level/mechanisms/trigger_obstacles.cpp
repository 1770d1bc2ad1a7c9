/*
 * Holds a list of targets dormant until the player's first contact. OnCreate disables their
 * behaviours, remembers them in listMono and may hide the objects. OnContactPlayer undoes both,
 * once, guarded by isWorked.
 */
#include "game/level/mechanisms/trigger_obstacles.h"

#include "engine/audio/audio.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"

namespace game {
namespace {
// Behaviours are the game's components; colliders, bodies, renderers, sounds and animators
// keep the target visible and solid while it waits.
bool IsBehaviour(engine::Component* c) {
  // Anything not in this list counts as a behaviour, so a new engine component type that must keep
  // working while the target waits has to be added here.
  return !dynamic_cast<engine::Collider*>(c) && !dynamic_cast<engine::Rigidbody*>(c) &&
         !dynamic_cast<engine::Renderer*>(c) && !dynamic_cast<engine::AudioSource*>(c) &&
         !dynamic_cast<engine::Animator*>(c);
}
}  // namespace

void TriggerObstacles::Describe() {
  engine::Register<TriggerObstacles>("TriggerObstacles")
      .Base<TriggerEvent>()
      .Field("targets", &TriggerObstacles::targets)
      .Field("disableTargetOnStart", &TriggerObstacles::disableTargetOnStart)
      .Method("OnContactPlayer", &TriggerObstacles::OnContactPlayer);
}

void TriggerObstacles::OnCreate() {
  for (const engine::ObjectRef& r : targets) {
    engine::SceneObject* t = r.Get();
    if (!t) continue;
    for (const auto& c : t->Components()) {
      // Skipping this trigger keeps it enabled when its own object is among the targets.
      if (c->IsRemoved() || !IsBehaviour(c.get()) || c.get() == this) continue;
      c->SetEnabled(false);
      // Behaviours that were already disabled are recorded too, so the contact enables them as
      // well.
      listMono.emplace_back(c.get());
    }
    if (disableTargetOnStart) t->SetActive(false);
  }
}

void TriggerObstacles::OnContactPlayer() {
  if (isWorked) return;
  isWorked = true;
  for (const engine::ObjectRef& r : targets)
    if (engine::SceneObject* t = r.Get()) t->SetActive(true);
  // The handles are checked again because a behaviour may have been removed while waiting.
  for (const auto& c : listMono)
    if (engine::Component* comp = c.Get()) comp->SetEnabled(true);
}

}  // namespace game
