// The short white flash of the power-ups: the black screen shows white for 0.3 s, holds for
// 0.1 s (scaled), and fades out over 0.3 s. Without a black screen it only waits.
#pragma once

#include "engine/core/routine.h"

namespace game {

engine::Routine WhiteFlash();

}  // namespace game
