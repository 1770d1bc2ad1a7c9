/*
 * Keeps a rectangle around a moving box by shifting opposite edges together, so its size never
 * changes after construction.
 */
#include "game/camera/focus_area.h"

namespace game {

FocusArea::FocusArea(const engine::Bounds2& box, engine::Vec2 size) {
  const float cx = box.Center().x;
  left = cx - size.x / 2;
  right = cx + size.x / 2;
  bottom = box.min.y;
  top = box.min.y + size.y;
  velocity = {0, 0};
  centre = {(left + right) / 2, (top + bottom) / 2};
}

void FocusArea::Update(const engine::Bounds2& box) {
  float shiftX = 0;
  // With edges 0 and 3, a box from 2.5 to 3.5 shifts both by 0.5. For a box wider than the
  // rectangle the left side wins.
  if (box.min.x < left)
    shiftX = box.min.x - left;
  else if (box.max.x > right)
    shiftX = box.max.x - right;
  left += shiftX;
  right += shiftX;

  float shiftY = 0;
  if (box.min.y < bottom)
    shiftY = box.min.y - bottom;
  else if (box.max.y > top)
    shiftY = box.max.y - top;
  top += shiftY;
  bottom += shiftY;

  centre = {(left + right) / 2, (top + bottom) / 2};
  velocity = {shiftX, shiftY};
}

}  // namespace game
