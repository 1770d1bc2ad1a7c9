// Registers the bricks, chests, crates, bridges, springs, switchers, triggers and spawners.
#pragma once

namespace game {
void RegisterMechanismsKinds();
}
