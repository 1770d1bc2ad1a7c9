// Movement parameters of the player and the movement states they belong to.
#pragma once

namespace game {

enum class PlayerState { Ground = 0, Water = 1, Jetpack = 2 };

// One set of movement settings; the jump physics are derived from it.
struct PlayerParameter {
  float moveSpeed = 3;          // world units per second
  float maxJumpHeight = 3;      // world units, button held
  float minJumpHeight = 1;      // world units, button tapped
  float timeToJumpApex = 0.4f;  // seconds to the top of a full jump
};

}  // namespace game
