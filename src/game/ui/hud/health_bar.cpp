/*
 * Writes the player's health, as a fraction of the maximum, into the bar's horizontal scale at
 * every update, and looks the player up again whenever the handle is empty.
 */
#include "game/ui/hud/health_bar.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/player/player.h"

namespace game {

void HealthBar::Describe() {
  engine::Register<HealthBar>("HealthBar")
      .Base<engine::Component>()
      .Field("forceGroundSprite", &HealthBar::forceGroundSprite)
      .Field("player", &HealthBar::player);
}

void HealthBar::OnStart() {
  FindPlayer();
}

void HealthBar::FindPlayer() {
  // The player is replaced on every respawn: follow the current one.
  const GameManager* gm = GameManager::Instance.Get();
  if (gm && gm->Player) {
    player = gm->Player;
    return;
  }
  player = engine::FindFirst<Player>();
}

void HealthBar::OnUpdate() {
  if (!player) FindPlayer();
  const Player* p = player.Get();
  engine::SceneObject* bar = forceGroundSprite.Get();
  // A maximum of zero or less cannot be divided by; the bar then keeps its last scale.
  if (!p || !bar || p->maxHealth <= 0) return;
  const float f = static_cast<float>(p->Health) / static_cast<float>(p->maxHealth);
  // 30 of 120 gives 0.25. Negative health gives 0, since a negative scale would mirror the bar.
  bar->SetLocalScale({f < 0 ? 0 : f, 1, 1});
}

}  // namespace game
