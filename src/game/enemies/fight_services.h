// What the fighting code needs from the rest of the game, reached through one place: effect
// copies, one-shot sounds, the contact push and health arithmetic.
#pragma once

#include <memory>

#include "engine/core/math.h"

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
// Drops the game manager's listener entries whose component is gone (removed shots).
void DropRemovedListeners();
// Subtracts a damage truncated toward zero from a health, clamped to the int range (damage may
// be the kill damage, 2^31).
int LoseHealth(int health, float damage);

}  // namespace fight
}  // namespace game
