/*
 * Writes the star flags and the state of the power-ups into the given JSON object, replacing any
 * earlier "stars" and "powerups" entries.
 */
#include "game/items/items_state_dump.h"

#include "engine/core/time.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/items/power_ups/magnet.h"
#include "game/items/power_ups/shield.h"
#include "game/player/player.h"

namespace game {

void FillItemsStateDump(nlohmann::json& out) {
  out["stars"] = {GlobalValue::bigStar1, GlobalValue::bigStar2, GlobalValue::bigStar3};
  GameManager* gm = GameManager::Instance.Get();
  const Player* p = gm ? gm->Player.Get() : nullptr;
  const Magnet* m = Magnet::Instance.Get();
  // Without a GameManager, player, magnet or shield the keys are still written, as false or 0, so
  // readers find the same shape.
  out["powerups"] = {{"shield", gm ? gm->isUsingShield : false},
                     {"godMode", p ? p->GodMode : false},
                     {"godModeTimeLeft", p ? p->godModeTimeLeft : 0.0f},
                     {"shieldHits", Shield::Instance ? Shield::Instance->hits : 0},
                     {"magnet", m ? m->isWorking : false},
                     {"timeScale", engine::time::Scale()}};
}

}  // namespace game
