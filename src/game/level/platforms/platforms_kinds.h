// Registers the moving-platform kinds.
#pragma once

namespace game {
void RegisterPlatformsKinds();
}
