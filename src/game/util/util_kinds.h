// Registers the utility kinds (object pool, afterimage trail).
#pragma once

namespace game {

void RegisterUtilKinds();

}  // namespace game
