/*
 * Stateless helpers that spawn effect copies, play sounds and settle the numbers of a hit. A
 * contact hit runs through DealContactDamage, which keeps its cooldown in the caller's `next`,
 * looks up the current player and takes the push from ContactPush. LoseHealth is plain arithmetic
 * on values and touches no object.
 */
#include "game/enemies/fight_services.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/core/player_queries.h"
#include "game/player/player.h"
#include "game/util/spawn_system_helper.h"

namespace game::fight {

engine::SceneObject* TakeCopy(engine::SceneObject* tpl, engine::Vec2 position) {
  if (!tpl) return nullptr;
  // Content that preloads a template gets pooled copies; any other template is still shown.
  if (SpawnSystemHelper* pool = SpawnSystemHelper::instance.Get(); pool && pool->PoolSize(tpl) > 0)
    return pool->GetNextObject(tpl, true, position);
  engine::SceneObject* copy = engine::Engine::Get().Instantiate(
      *tpl, engine::Vec3{position.x, position.y, 0}, tpl->Rotation());
  // Callers are promised an active object, whatever state the copy starts in.
  if (!copy->ActiveSelf()) copy->SetActive(true);
  return copy;
}

void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
  SoundManager::PlaySfx(clip, volume);
}

engine::Vec2 ContactPush(const game::Player& player, engine::Vec3 dealer) {
  const float h = std::clamp(std::fabs(player.velocity.x), 10.0f, 15.0f);
  const float v = std::clamp(std::fabs(player.velocity.y), 5.0f, 9.0f);
  // A player level with the dealer is pushed right, and one without vertical speed is pushed down.
  // At velocity (3, -12) on the dealer's left, the push is (-10, 9).
  return {player.Owner()->Position().x >= dealer.x ? h : -h, player.velocity.y >= 0 ? -v : v};
}

void DealContactDamage(engine::SceneObject* enemy, float damage, float rate, float& next,
                       bool ignorePlayerThroughEnemy) {
  const double now = engine::time::Now();
  if (now < static_cast<double>(next) + rate) return;
  // The time is stored before the player lookup, so a call that finds no player also uses up the
  // interval. With next = 2 and rate = 0.5, calls before 2.5 are refused.
  next = static_cast<float>(now);
  if (damage == 0) return;
  Player* player = game::CurrentPlayer();
  if (!player) return;
  player->TakeDamageFromContactEnemy(damage, ContactPush(*player, enemy->Position()), enemy,
                                     ignorePlayerThroughEnemy);
}

engine::SceneObject* CurrentPlayerObject() {
  Player* player = game::CurrentPlayer();
  return player ? player->Owner() : nullptr;
}

void DropRemovedListeners() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  auto& l = gm->listeners;
  l.erase(
      std::remove_if(l.begin(), l.end(), [](const engine::Ref<IListener>& r) { return !r.Get(); }),
      l.end());
}

int LoseHealth(int health, float damage) {
  // NaN would pass through both clamps, and converting it to int is undefined. Otherwise health
  // 100 with damage 30.7 gives 70, and 2147483647 with the kill damage gives -1.
  if (std::isnan(damage)) return health;
  const double lost =
      std::trunc(std::clamp(static_cast<double>(damage), -2147483648.0, 2147483648.0));
  const double h = static_cast<double>(health) - lost;
  return static_cast<int>(std::clamp(h, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace game::fight
