/*
 * Restarts the animators and particle systems of the object's hierarchy on each activation, then
 * starts a timer that deactivates the object. That deactivation is what lets the next activation
 * arrive here again.
 */
#include "game/util/pooled_effect.h"

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/render/animation_controller.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"

namespace game {

void PooledEffect::Describe() {
  engine::Register<PooledEffect>("PooledEffect")
      .Base<engine::Component>()
      .Field("lifetime", &PooledEffect::lifetime)
      .Field("state", &PooledEffect::state);
}

void PooledEffect::OnEnable() {
  for (engine::Animator* a : Owner()->GetComponentsInChildren<engine::Animator>()) {
    const engine::AnimationController* c = a->controller.get();
    // A set state applies to every animator; otherwise each plays its controller's first state, if
    // there is one.
    if (!state.empty())
      a->Play(state);
    else if (c && !c->states.empty())
      a->Play(c->states.front().name);
  }
  for (engine::ParticleSystem* p : Owner()->GetComponentsInChildren<engine::ParticleSystem>()) {
    // Drops particles left from the previous use.
    p->Clear();
    p->Play();
  }
  StartRoutine(Run());
}

engine::Routine PooledEffect::Run() {
  co_await engine::WaitForSeconds(lifetime);
  Owner()->SetActive(false);
}

}  // namespace game
