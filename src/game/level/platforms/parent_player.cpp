/*
 * Makes the player a child of this object from the trigger's stay callback.
 */
#include "game/level/platforms/parent_player.h"

#include "engine/core/fields.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "game/level/level_helpers.h"

namespace game {

void ParentPlayer::Describe() {
  engine::Register<ParentPlayer>("ParentPlayer").Base<engine::Component>();
}

void ParentPlayer::OnTriggerStay(engine::Collider& other) {
  if (other.Owner()->Layer() != engine::Layers::NameToLayer("Player")) return;
  engine::SceneObject* player = level::CurrentPlayerObject();
  // Stay callbacks repeat, so the parent test keeps SetParent from running again once the player
  // is attached here.
  if (player && player->Parent() != Owner()) player->SetParent(Owner(), true);
}

}  // namespace game
