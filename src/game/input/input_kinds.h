// Registers the kinds of the controls (input component, keyboard assignment, interactive zone
// base, bullet button query, pressed-look helper). Idempotent.
#pragma once

namespace game {

void RegisterInputKinds();

}  // namespace game
