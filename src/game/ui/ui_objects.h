// Small helpers the menus share for showing and hiding the objects their fields point at.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace game {

// Shows or hides the object when it is there; an object already in that state is left alone.
inline void ShowObject(const engine::ObjectRef& ref, bool shown) {
  if (engine::SceneObject* o = ref.Get(); o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace game
