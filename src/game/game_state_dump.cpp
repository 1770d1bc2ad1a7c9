/*
 * Collects a snapshot of the running game into one JSON object: player and game state first, then
 * the sections filled by the other areas. They all write into the same object, so two sections
 * using the same top-level key would overwrite each other.
 */
#include "game/game_state_dump.h"

#include "engine/core/scene_object.h"
#include "game/bosses/boss_state_dump.h"
#include "game/core/game_manager.h"
#include "game/core/progress_state_dump.h"
#include "game/enemies/fight_state_dump.h"
#include "game/items/items_state_dump.h"
#include "game/player/player.h"
#include "game/ui/hud/hud_state_dump.h"
#include "game/ui/main_menu/main_menu_state_dump.h"

namespace game {
namespace {

// There is no default case, so compilers can warn when a new state lacks a name; the return after
// the switch covers values outside the enum.
const char* StateName(GameState s) {
  switch (s) {
    case GameState::Menu:
      return "Menu";
    case GameState::Playing:
      return "Playing";
    case GameState::GameOver:
      return "GameOver";
    case GameState::Success:
      return "Success";
    case GameState::Pause:
      return "Pause";
    case GameState::Waiting:
      return "Waiting";
  }
  return "Menu";
}

const char* PlayerStateName(game::PlayerState s) {
  switch (s) {
    case game::PlayerState::Ground:
      return "Ground";
    case game::PlayerState::Water:
      return "Water";
    case game::PlayerState::Jetpack:
      return "Jetpack";
  }
  return "Ground";
}

void FillPlayerState(nlohmann::json& out) {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) {
    // Null marks a missing manager; coins and player are then not written by this function at all.
    out["gameState"] = nullptr;
    return;
  }
  out["gameState"] = StateName(gm->State);
  out["coins"] = gm->Coin;
  game::Player* p = gm->Player.Get();
  if (!p) {
    // Without a player, coins are still reported and player is null.
    out["player"] = nullptr;
    return;
  }
  const engine::Vec3 pos = p->Owner()->Position();
  // Pairs of a name and a value make nlohmann build an object, while the three bare numbers of
  // position become an array.
  out["player"] = {
      {"position", {pos.x, pos.y, pos.z}},
      {"velocity", {p->velocity.x, p->velocity.y, p->velocity.z}},
      {"facingRight", p->isFacingRight()},
      {"isGrounded", p->isGrounded()},
      {"health", p->Health},
      {"state", PlayerStateName(p->PlayerState)},
      // Which character plays: its template's object name and its Player.ID.
      {"character", p->Owner()->Name()},
      {"characterID", p->ID},
      {"partner", p->playerWithPartner},
  };
}

}  // namespace

void FillGameStateDump(nlohmann::json& out) {
  FillPlayerState(out);
  FillProgressStateDump(out);
  FillFightStateDump(out);
  FillItemsStateDump(out);
  FillBossStateDump(out);
  FillHudStateDump(out);
  FillMainMenuStateDump(out);
}

}  // namespace game
