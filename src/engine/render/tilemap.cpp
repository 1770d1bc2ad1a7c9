/*
 * Stores a grid of tiles in row-major order and answers which cells a rectangle covers and which
 * sprite a tile shows at a given time. Resize sets up the cells together with a tile count per
 * square chunk, and SetCell keeps the two in step, so ChunkTileCount can answer without scanning
 * cells.
 */
#include "engine/render/tilemap.h"

#include "engine/core/fields.h"

#include <cmath>

namespace engine {

// Discards the old contents. The sizes are set before the chunk counts because ChunksX() and
// ChunksY() depend on them.
void TilemapRenderer::Resize(int width, int height) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  cells_.assign(static_cast<size_t>(width_) * height_, Cell{});
  chunkCounts_.assign(static_cast<size_t>(ChunksX()) * ChunksY(), 0);
}

TilemapRenderer::Cell TilemapRenderer::GetCell(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  return cells_[static_cast<size_t>(y) * width_ + x];
}

void TilemapRenderer::SetCell(int x, int y, int sprite, uint8_t flip) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Cell& c = cells_[static_cast<size_t>(y) * width_ + x];
  int& count = chunkCounts_[static_cast<size_t>(y / kChunkSize) * ChunksX() + x / kChunkSize];
  // Takes the old tile out of the count before the new one goes in, so replacing one tile with
  // another leaves the count unchanged.
  if (c.sprite >= 0) --count;
  // Any negative index is stored as -1 with no flip, so empty cells all look alike.
  c.sprite = sprite < 0 ? -1 : sprite;
  c.flip = c.sprite >= 0 ? flip : 0;
  if (c.sprite >= 0) ++count;
}

int TilemapRenderer::ChunkTileCount(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= ChunksX() || cy >= ChunksY()) return 0;
  return chunkCounts_[static_cast<size_t>(cy) * ChunksX() + cx];
}

// Gives inclusive cell indices clamped to the map, and leaves the outputs unset when it returns
// false early. With origin 0, cell size 1 and a width of 10, x from -0.5 to 3.2 gives cells 0 to
// 3.
bool TilemapRenderer::CellRange(Vec2 localMin, Vec2 localMax, int& x0, int& y0, int& x1,
                                int& y1) const {
  if (width_ == 0 || height_ == 0 || cellSize.x <= 0 || cellSize.y <= 0) return false;
  float fx0 = (localMin.x - origin.x) / cellSize.x, fx1 = (localMax.x - origin.x) / cellSize.x;
  float fy0 = (localMin.y - origin.y) / cellSize.y, fy1 = (localMax.y - origin.y) / cellSize.y;
  // Tested before clamping, which would otherwise turn a rectangle wholly outside into a row of
  // edge cells.
  if (fx1 < 0 || fy1 < 0 || fx0 >= width_ || fy0 >= height_) return false;
  x0 = std::max(0, static_cast<int>(std::floor(fx0)));
  y0 = std::max(0, static_cast<int>(std::floor(fy0)));
  x1 = std::min(width_ - 1, static_cast<int>(std::floor(fx1)));
  y1 = std::min(height_ - 1, static_cast<int>(std::floor(fy1)));
  return x0 <= x1 && y0 <= y1;
}

// Loops the tile's animation if it has a usable one, else gives its plain sprite. With durations
// 0.2 and 0.3, time 0.8 wraps to 0.3, passes the first frame and shows the second. The pointer
// stays owned by tileSprites.
const Sprite* TilemapRenderer::SpriteAt(int sprite, float timeSeconds) const {
  if (sprite < 0 || sprite >= static_cast<int>(tileSprites.size())) return nullptr;
  if (sprite < static_cast<int>(animations.size())) {
    const TileAnimation& a = animations[sprite];
    float total = 0;
    for (float d : a.durations) total += d;
    if (!a.frames.empty() && a.frames.size() == a.durations.size() && total > 0) {
      float t = std::fmod(std::max(0.0f, timeSeconds), total);
      for (size_t i = 0; i < a.frames.size(); ++i) {
        // The last frame takes whatever time is left, so rounding in the subtractions cannot run
        // past the end.
        if (t < a.durations[i] || i + 1 == a.frames.size()) {
          int f = a.frames[i];
          if (f >= 0 && f < static_cast<int>(tileSprites.size())) return tileSprites[f].get();
          // A frame index outside tileSprites falls back to the tile's own sprite below.
          break;
        }
        t -= a.durations[i];
      }
    }
  }
  return tileSprites[sprite].get();
}

void TilemapRenderer::Describe() {
  Register<TilemapRenderer>("TilemapRenderer")
      .Base<Renderer>()
      .Field("cellSize", &TilemapRenderer::cellSize)
      .Field("origin", &TilemapRenderer::origin)
      .Field("tileSprites", &TilemapRenderer::tileSprites)
      .Field("color", &TilemapRenderer::color);
}

}  // namespace engine
