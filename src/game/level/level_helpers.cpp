/*
 * Looks up the managers, the player and the pool on each call instead of caching them, so a
 * replaced instance is picked up at once. A missing manager, player, clip, effect or animator
 * yields null or no action, which spares callers their own checks. The two angle helpers take
 * references and need a real object.
 */
#include "game/level/level_helpers.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/player/player.h"
#include "game/util/spawn_system_helper.h"

namespace game::level {

Player* CurrentPlayer() {
  GameManager* gm = GameManager::Instance.Get();
  return gm ? gm->Player.Get() : nullptr;
}

engine::SceneObject* CurrentPlayerObject() {
  Player* p = CurrentPlayer();
  return p ? p->Owner() : nullptr;
}

void PlaySfx(const Clip& clip, float volume) {
  if (!clip || !GlobalValue::isSound) return;
  SoundManager::PlaySfx(clip, volume);
}

engine::SceneObject* SpawnEffect(const engine::ObjectRef& effect, engine::Vec3 position) {
  engine::SceneObject* fx = effect.Get();
  if (!fx) return nullptr;
  SpawnSystemHelper* pool = SpawnSystemHelper::instance.Get();
  // A pooled copy receives only x and y, while a fresh copy below gets the full position, z
  // included.
  if (pool && pool->PoolSize(fx) > 0) return pool->GetNextObject(fx, true, position.xy());
  return engine::Engine::Get().Instantiate(*fx, position, engine::Quat{});
}

void SetTrigger(engine::Animator* anim, const std::string& name) {
  if (anim) anim->SetTrigger(name);
}

void SetBool(engine::Animator* anim, const std::string& name, bool value) {
  if (anim) anim->SetBool(name, value);
}

float EulerZ(const engine::SceneObject& obj) {
  return obj.EulerAngles().z;
}

void SetEulerZ(engine::SceneObject& obj, float z) {
  // Reads the current angles first so that x and y can be written back unchanged.
  engine::Vec3 e = obj.EulerAngles();
  obj.SetEulerAngles({e.x, e.y, z});
}

}  // namespace game::level
