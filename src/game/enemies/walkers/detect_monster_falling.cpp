/*
 * Gives a hanging body dynamic physics once the player enters the trigger, then removes the
 * trigger object. released_ is set before the routine starts, so entering again while isStop holds
 * the release does not start a second one.
 */
#include "game/enemies/walkers/detect_monster_falling.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

void DetectMonsterFalling::OnTriggerEnter(engine::Collider& other) {
  if (released_) return;
  engine::SceneObject* obj = other.Owner();
  if (!obj || !obj->GetComponent<Player>()) return;
  Player* current = CurrentPlayer();
  // released_ is still false here, so a hidden player can set it off on a later entry.
  if (current && IsHidden(*current)) return;
  released_ = true;
  StartRoutine(Release());
}

engine::Routine DetectMonsterFalling::Release() {
  while (isStop) co_await engine::NextFrame();
  fight::PlaySfx(soundShowUp);
  if (engine::Rigidbody* r = monsterIV.Get()) r->SetBodyType(engine::BodyType::Dynamic);
  // Comes last because this routine runs on the object being removed.
  engine::Remove(Owner());
}

void DetectMonsterFalling::Describe() {
  engine::Register<DetectMonsterFalling>("DetectMonsterFalling")
      .Base<engine::Component>()
      .Field("monsterIV", &DetectMonsterFalling::monsterIV)
      .Field("soundShowUp", &DetectMonsterFalling::soundShowUp);
}

}  // namespace game
