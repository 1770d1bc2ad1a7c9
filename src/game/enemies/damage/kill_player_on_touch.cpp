/*
 * An entry during play starts a routine that waits for the end of the frame and then picks one
 * outcome: switch the object off, kill or hurt the player, or hurt an enemy. The flags are tested
 * in a fixed order, so an earlier one hides the later ones.
 */
#include "game/enemies/damage/kill_player_on_touch.h"

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/interfaces.h"
#include "game/core/level_manager.h"
#include "game/core/player_queries.h"
#include "game/enemies/fight_services.h"
#include "game/player/player.h"

namespace game {

namespace {
bool Playing() {
  GameManager* gm = GameManager::Instance.Get();
  // No game manager counts as not playing.
  return gm && gm->State == GameState::Playing;
}
void KillPlayer() {
  if (LevelManager* lm = LevelManager::Instance.Get()) lm->KillPlayer();
}
}  // namespace

void KillPlayerOnTouch::OnTriggerEnter(engine::Collider& other) {
  if (!Playing()) return;
  StartRoutine(KillAtEndOfFrame(&other));
}

engine::Routine KillPlayerOnTouch::KillAtEndOfFrame(engine::Ref<engine::Collider> other) {
  co_await engine::EndOfFrame();
  // The game state and the collider can both change during the wait, so both are tested again.
  if (!Playing()) co_return;
  engine::Collider* c = other.Get();
  if (!c) co_return;
  engine::SceneObject* obj = c->Owner();
  // Tested first, so with this flag even the player's object is just switched off, without a call
  // to KillPlayer.
  if (killAnything) {
    obj->SetActive(false);
    co_return;
  }
  Player* player = game::CurrentPlayer();
  const engine::Vec3 at = obj->Position();
  if (player && obj == player->Owner()) {
    // The kill zone wins over hiding, and hiding wins over ignoreShield. KillPlayer goes straight
    // to the level manager, while the last branch goes through the player's own TakeDamage.
    if (thisIsKillZone) {
      KillPlayer();
    } else if (!game::IsHidden(*player)) {
      if (ignoreShield)
        KillPlayer();
      else if (player->isPlaying)
        player->TakeDamage(fight::kKillDamage, {0, 0}, Owner(), at);
    }
  } else if (killEnemies) {
    if (auto* target = obj->GetComponent<ICanTakeDamage>())
      target->TakeDamage(fight::kKillDamage, {0, 0}, Owner(), at);
  }
}

void KillPlayerOnTouch::Describe() {
  engine::Register<KillPlayerOnTouch>("KillPlayerOnTouch")
      .Base<engine::Component>()
      .Field("killEnemies", &KillPlayerOnTouch::killEnemies)
      .Field("killAnything", &KillPlayerOnTouch::killAnything)
      .Field("ignoreShield", &KillPlayerOnTouch::ignoreShield)
      .Field("thisIsKillZone", &KillPlayerOnTouch::thisIsKillZone);
}

}  // namespace game
