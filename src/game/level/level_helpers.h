// Small services the level objects share: the current player, one-shot sounds, effect copies,
// animator calls that tolerate a missing animator, and angles about the view axis.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/animator.h"

namespace engine {
class SceneObject;
}

namespace game {

class Player;

namespace level {

using Clip = std::shared_ptr<engine::AudioClip>;

// The play scene's current player (GameManager.Instance.Player), or null.
Player* CurrentPlayer();
// The current player's object, or null.
engine::SceneObject* CurrentPlayerObject();
// Plays `clip` once at `volume` (0..1) through the sound manager; nothing while sound is off
// (GlobalValue::isSound) or when the clip is missing.
void PlaySfx(const Clip& clip, float volume = 1);
// The next pooled copy of `effect` at `position` when the scene's pool holds it, else a new
// copy (a template or a scene object); null when `effect` is missing.
engine::SceneObject* SpawnEffect(const engine::ObjectRef& effect, engine::Vec3 position);
// Animator calls that do nothing without an animator.
void SetTrigger(engine::Animator* anim, const std::string& name);
void SetBool(engine::Animator* anim, const std::string& name, bool value);
// The object's z rotation in degrees, 0..360.
float EulerZ(const engine::SceneObject& obj);
// Sets the z rotation (degrees), keeping x and y.
void SetEulerZ(engine::SceneObject& obj, float z);

}  // namespace level
}  // namespace game
