// Registers the level themes.
#pragma once

namespace game {
void RegisterThemesKinds();
}
