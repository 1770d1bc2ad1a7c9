/*
 * Answers questions about the current player from two sources: the game manager's player handle
 * and a cache of layer ids. Without a manager or a player, the answers are null and false.
 */
#include "game/core/player_queries.h"

#include <cstdint>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

const GameLayers& Layers() {
  static GameLayers layers;
  // The start value differs from a normal version number, so the first call fills the cache.
  static uint32_t version = ~0u;
  const uint32_t now = engine::Layers::NamesVersion();
  if (now != version) {
    version = now;
    layers.player = engine::Layers::NameToLayer("Player");
    layers.hidingZone = engine::Layers::NameToLayer("HidingZone");
    layers.enemy = engine::Layers::NameToLayer("Enemy");
    layers.ignoreAll = engine::Layers::NameToLayer("IgnoreAll");
    layers.ground = engine::Layers::NameToLayer("Ground");
  }
  return layers;
}

Player* CurrentPlayer() {
  GameManager* gm = GameManager::Instance.Get();
  return gm ? gm->Player.Get() : nullptr;
}

bool IsPlayer(const engine::SceneObject* obj) {
  const Player* p = CurrentPlayer();
  if (!obj || !p) return false;
  const engine::SceneObject* own = p->Owner();
  // Climbs from the object to its root, so a collider on the player's child counts too.
  for (const engine::SceneObject* o = obj; o; o = o->Parent())
    if (o == own) return true;
  return false;
}

bool IsHidden(const Player& player) {
  const int hiding = Layers().hidingZone;
  // An undefined layer is -1 and hides nobody.
  return hiding >= 0 && player.Owner()->Layer() == hiding;
}

}  // namespace game
