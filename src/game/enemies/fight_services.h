// What the fighting code needs from the rest of the game, reached through one place: effect
// copies, one-shot sounds, the contact push and health arithmetic.
#pragma once

#include <memory>

#include "engine/core/math.h"
#include "game/core/interfaces.h"

namespace engine {
class SceneObject;
struct AudioClip;
}  // namespace engine

namespace game {

class Player;

namespace fight {

// The largest 32-bit signed integer as a float (2^31): a hit that kills whatever it touches.
inline constexpr float kKillDamage = 2147483648.0f;

// A copy of an effect or shot template placed at (position, 0) and active: the pool's next copy
// when the scene's pool holds the template, else a new copy; null without a template.
engine::SceneObject* TakeCopy(engine::SceneObject* tpl, engine::Vec2 position);
// Plays a one-shot sound at `volume` (0..1) when sound is on; nothing without a clip.
void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume = 1);
// The push a contact hit gives the player, away from `dealer` and against its vertical motion:
// |vx| clamped to [10, 15] and |vy| clamped to [5, 9], in units per second.
engine::Vec2 ContactPush(const game::Player& player, engine::Vec3 dealer);
// Contact damage of an enemy to the current player: at most once per `rate` seconds (`next`
// keeps the game-clock time of the last one, also for a damage of 0, which hurts nobody).
void DealContactDamage(engine::SceneObject* enemy, float damage, float rate, float& next,
                       bool ignorePlayerThroughEnemy);
// The current player's object, or null.
engine::SceneObject* CurrentPlayerObject();
// The player touching an enemy, one rule for both enemy families: a side contact deals the
// enemy's contact damage; landing on top kills with 1 damage where the enemy allows it, else
// hurts like a side contact.
template <class E>
void OnPlayerContactOf(E& enemy, CONTACT_POS pos, engine::Vec2 hitPoint) {
  switch (pos) {
    case CONTACT_POS::Left:
      enemy.OnPlayerContactLeft();
      break;
    case CONTACT_POS::Right:
      enemy.OnPlayerContactRight();
      break;
    case CONTACT_POS::Above:
      if (enemy.canBeKillOnHead) {
        enemy.TakeDamage(1, engine::Vec2{0, 0}, CurrentPlayerObject(),
                         engine::Vec3{hitPoint.x, hitPoint.y, 0});
      } else if (enemy.dealDamageToPlayer) {
        enemy.DealDamageToPlayer();
      }
      break;
    case CONTACT_POS::Below:
      break;
  }
}
// Drops the game manager's listener entries whose component is gone (removed shots).
void DropRemovedListeners();
// Subtracts a damage truncated toward zero from a health, clamped to the int range (damage may
// be the kill damage, 2^31).
int LoseHealth(int health, float damage);

}  // namespace fight
}  // namespace game
