#include "game/items/items_state_dump.h"

#include "game/core/global_value.h"

namespace game {

void FillItemsStateDump(nlohmann::json& out) {
  out["stars"] = {GlobalValue::bigStar1, GlobalValue::bigStar2, GlobalValue::bigStar3};
}

}  // namespace game
