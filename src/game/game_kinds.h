// Registers every game component kind, record and enumeration by name, so that content,
// copies, delayed calls and UI bindings can reach them. Idempotent; call once at start-up.
#pragma once

namespace game {

void RegisterGameKinds();

}  // namespace game
