// Tile maps: a grid of tile sprites drawn in chunks. Data only; the backend draws the chunks a
// camera sees. Cells are one world unit (cellSize) with row 0 at the bottom (y up).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderers.h"

namespace engine {

// Flip bits of a cell, applied when drawing: diagonal first, then x, then y (Tiled's order).
enum TileFlip : uint8_t { kTileFlipX = 1, kTileFlipY = 2, kTileFlipDiagonal = 4 };

// A tile that cycles through other tile sprites (indices into tileSprites).
struct TileAnimation {
  std::vector<int> frames;
  std::vector<float> durations;  // seconds per frame
};

class TilemapRenderer : public Renderer {
 public:
  TilemapRenderer() : Renderer(Type::Tilemap) {}
  static void Describe();
  static constexpr int kChunkSize = 16;  // cells per chunk side

  struct Cell {
    int32_t sprite = -1;  // index into tileSprites; -1 = empty
    uint8_t flip = 0;     // TileFlip bits
  };

  Vec2 cellSize{1, 1};  // world units per cell (before the transform)
  Vec2 origin;          // local position of cell (0, 0)'s bottom-left
  std::vector<std::shared_ptr<Sprite>> tileSprites;
  std::vector<TileAnimation> animations;  // by sprite index; empty entries = static
  Color color;                            // multiplied into every tile

  // Sets the grid size in cells and clears every cell.
  void Resize(int width, int height);
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The cell at column x, row y (row 0 at the bottom); an empty cell outside the grid.
  Cell GetCell(int x, int y) const;
  // Sets a cell (ignored outside the grid); keeps the chunk occupancy up to date.
  void SetCell(int x, int y, int sprite, uint8_t flip = 0);
  const std::vector<Cell>& Cells() const { return cells_; }  // row-major, row 0 first

  // Chunks: kChunkSize × kChunkSize cells; chunk (cx, cy) covers columns cx*16 .. cx*16+15.
  int ChunksX() const { return (width_ + kChunkSize - 1) / kChunkSize; }
  int ChunksY() const { return (height_ + kChunkSize - 1) / kChunkSize; }
  // Number of non-empty cells in a chunk (0 outside), so drawing can skip empty chunks.
  int ChunkTileCount(int cx, int cy) const;
  // The cell columns and rows (inclusive, clamped) that a local-space box touches; false when it
  // misses the grid.
  bool CellRange(Vec2 localMin, Vec2 localMax, int& x0, int& y0, int& x1, int& y1) const;
  // Local-space bottom-left corner of a cell.
  Vec2 CellOrigin(int x, int y) const {
    return {origin.x + x * cellSize.x, origin.y + y * cellSize.y};
  }
  // The sprite to draw for a sprite index at a clip time (animated tiles), or null.
  const Sprite* SpriteAt(int sprite, float timeSeconds) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Cell> cells_;
  std::vector<int> chunkCounts_;
};

}  // namespace engine
