// Contact damage dealt by an enemy's own trigger volume while the player stays inside (the
// snail and the hanging monster share it).
#pragma once

namespace engine {
class Collider;
class SceneObject;
}  // namespace engine

namespace game {

// Hurts the player whose collider `other` is, with `makeDamage` at most once per `rateDamage`
// seconds (`nextDamage` keeps the game time of the last one). No damage when the player is not
// playing, in god mode or hidden, or when `enemy` carries CanBeJumpOn and the player is more
// than one unit above it. Returns whether damage was dealt.
bool TriggerContactDamage(engine::SceneObject* enemy, engine::Collider& other, float makeDamage,
                          float rateDamage, float& nextDamage);

}  // namespace game
