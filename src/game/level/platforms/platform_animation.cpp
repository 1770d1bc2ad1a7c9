/*
 * Sets the animator's "contact" flag when the current player enters the trigger from higher up,
 * then disables the component.
 */
#include "game/level/platforms/platform_animation.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"

namespace game {

void PlatformAnimation::Describe() {
  engine::Register<PlatformAnimation>("PlatformAnimation")
      .Base<engine::Component>()
      .Field("anim", &PlatformAnimation::anim);
}

void PlatformAnimation::OnCreate() {
  // An animator assigned in the content wins; the object's own is only the fallback.
  if (!anim.Get()) anim = GetComponent<engine::Animator>();
}

void PlatformAnimation::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject* p = level::CurrentPlayerObject();
  // Compares object positions, so equal height does not count as above.
  if (!p || other.Owner() != p || p->Position().y <= Owner()->Position().y) return;
  level::SetBool(anim.Get(), "contact", true);
  SetEnabled(false);
}

}  // namespace game
