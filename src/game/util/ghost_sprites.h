// An afterimage trail: copies of a sprite's current frame left behind every few frames, fading
// from the newest to the oldest, at most `trailSize` at once. Ghost objects are recycled, so a
// running trail creates nothing once it is full.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/render/renderers.h"

namespace game {

class GhostSprites : public engine::Component {
 public:
  // After the characters' moves, so a ghost sits where the sprite is drawn this frame.
  static constexpr int kExecutionOrder = 150;

  // The sprite whose trail is drawn; taken from the own object when unset.
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  int trailSize = 20;  // the most ghosts alive at once
  int spacing = 0;     // frames skipped between two ghosts
  // Tint of the ghosts in 0-255 units; its alpha is the newest ghost's.
  engine::Color color{255, 255, 255, 100};
  // Materials for the ghosts, taken in turn; the followed renderer's when empty.
  std::vector<engine::Material> ghostMaterial;
  int ghostSpriteSortingOrder = 0;
  bool renderOnMotion = false;  // with a body on the object, ghosts only while it moves
  bool colorAlphaOverride = false;
  float alphaFluctuationOverride = 0;  // alpha step per ghost (0-255) with the override ...
  int alphaFluctuationDivisor = 0;     // ... divided by this
  bool allowGhost = false;             // the trail is on; off removes the ghosts next frame
  int spacingCounter = 0;
  std::vector<engine::ObjectRef> ghostList;  // oldest first
  int zAnchor = 1;  // -1 when the followed object lies behind the main camera's depth
  bool killSwitch = false;

  static void Describe();

  int TrailSize() const { return trailSize; }
  int Spacing() const { return spacing; }
  int GhostSpriteSortingOrder() const { return ghostSpriteSortingOrder; }
  bool RenderOnMotion() const { return renderOnMotion; }
  int ZAnchor() const { return zAnchor; }

  // Removes every ghost at once.
  void ClearTrail();
  // Removes every ghost and stops the trail for good.
  void KillSwitchEngage();

  GhostSprites() = default;
  GhostSprites(const GhostSprites& o);
  void OnStart() override;
  void OnLateUpdate() override;
  void OnRemove() override;

 private:
  engine::SceneObject* Followed() const;
  void RemoveOldest();
  void AddGhost(const engine::SpriteRenderer& from, engine::SceneObject& followed);
  void Retint();
  // Ghosts no longer shown, kept inactive for the next ones.
  std::vector<engine::ObjectRef> spare_;
  unsigned materialTurn_ = 0;
};

}  // namespace game
