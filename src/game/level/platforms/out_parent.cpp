/*
 * Registers the component and, at start, sets a null parent, so the old parent's motion no longer
 * carries the object.
 */
#include "game/level/platforms/out_parent.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

namespace game {

void OutParent::Describe() {
  engine::Register<OutParent>("OutParent").Base<engine::Component>();
}

void OutParent::OnStart() {
  Owner()->SetParent(nullptr, true);
}

}  // namespace game
