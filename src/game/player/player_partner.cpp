// A partner character: the leave-partner button hands back to the main character.
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/interfaces.h"
#include "game/input/controller_input.h"
#include "game/items/switch_player_item.h"
#include "game/player/player.h"

namespace game {

// The handler captures this object, so the subscription lasts just while the object is enabled;
// OnDisable removes it by the same key.
void Player::OnEnable() {
  ControllerInput::partnerEvent.Subscribe(this, [this] { LeavePartner(); });
}

void Player::OnDisable() {
  ControllerInput::partnerEvent.Unsubscribe(this);
}

// Without playerWithPartner or a character holder nothing happens. An empty partnerItem still
// switches back but leaves no pick-up behind.
void Player::LeavePartner() {
  if (!playerWithPartner) return;
  ICharacterHolder* holder = ICharacterHolder::Instance.Get();
  if (!holder) return;
  // Read before the switch: it removes this object.
  const engine::Vec3 at = Owner()->Position();
  const engine::Vec3 scale = Owner()->LocalScale();
  // Fetched before the switch as well, because partnerItem is a field of the object being removed.
  engine::SceneObject* item = partnerItem.Get();
  holder->SwichBackToOriginalPlayer();
  if (!item) return;
  engine::SceneObject* copy = engine::Instantiate(*item, at, engine::Quat::Identity());
  copy->SetLocalScale(scale);
  if (auto* pickUp = copy->GetComponent<SwitchPlayerItem>()) pickUp->Drop();
  // The dropped copy is kept here, replacing the reference to any earlier one.
  if (GameManager* gm = GameManager::Instance.Get()) gm->partnerTempItem = copy;
}

}  // namespace game
