// Registers the falling, swinging and spinning hazards, the laser shots and the rocket.
#pragma once

namespace game {
void RegisterHazardsKinds();
}
