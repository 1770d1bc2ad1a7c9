/*
 * Checks a contact against the player's state, the height difference and the time since the last
 * hit, then passes damage and a push to the player; the caller owns the timer, so each enemy keeps
 * its own rate.
 */
#include "game/enemies/walkers/trigger_contact_damage.h"

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "game/core/player_queries.h"
#include "game/enemies/damage/damage_markers.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

bool TriggerContactDamage(engine::SceneObject* enemy, engine::Collider& other, float makeDamage,
                          float rateDamage, float& nextDamage) {
  engine::SceneObject* obj = other.Owner();
  Player* player = obj ? obj->GetComponent<Player>() : nullptr;
  if (!player || !player->isPlaying || player->GodMode || IsHidden(*player)) return false;
  // For an enemy at height 2, a player at 3.2 is spared, while one at exactly 3 can still be hurt.
  if (enemy->GetComponent<CanBeJumpOn>() && player->Owner()->Position().y > enemy->Position().y + 1)
    return false;
  const double now = engine::time::Now();
  // Despite its name, nextDamage is the time of the last hit: with 10 stored and a rate of 0.2,
  // contacts before about 10.2 are ignored.
  if (now < static_cast<double>(nextDamage) + rateDamage) return false;
  nextDamage = static_cast<float>(now);
  if (makeDamage == 0) return false;
  player->TakeDamageFromContactEnemy(makeDamage, fight::ContactPush(*player, enemy->Position()),
                                     enemy, true);
  return true;
}

}  // namespace game
