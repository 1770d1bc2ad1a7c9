// The camera's focus rectangle: it follows a box only when the box pushes against its sides.
#pragma once

#include "engine/core/math.h"

namespace game {

struct FocusArea {
  engine::Vec2 centre;
  engine::Vec2 velocity;  // the shift of the last update, world units
  float left = 0, right = 0, top = 0, bottom = 0;

  FocusArea() = default;
  // A rectangle of `size` (width, height) centred on the box horizontally, standing on its
  // bottom edge.
  FocusArea(const engine::Bounds2& box, engine::Vec2 size);
  // Shifts the rectangle just enough for `box` to be inside it on each axis where it sticks out.
  void Update(const engine::Bounds2& box);
};

}  // namespace game
