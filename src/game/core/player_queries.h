// The questions many kinds ask about the player every frame: which is the current player, is
// this object the player's, is the player hidden. The layer ids they need are looked up by name
// only when the layer names change (a new scene or pack), never per frame.
#pragma once

namespace engine {
class SceneObject;
}

namespace game {

class Player;

// The ids of the layers the game logic names, -1 for a layer the content does not define.
struct GameLayers {
  int player = -1;      // "Player"
  int hidingZone = -1;  // "HidingZone"
  int enemy = -1;       // "Enemy"
  int ignoreAll = -1;   // "IgnoreAll"
  int ground = -1;      // "Ground"
};
const GameLayers& Layers();

// The current player of the play scene (the game manager's), or null.
Player* CurrentPlayer();
// The object is the current player's, or one of its children.
bool IsPlayer(const engine::SceneObject* obj);
// The player stands in a hiding zone: its object is on the "HidingZone" layer.
bool IsHidden(const Player& player);

}  // namespace game
