// Turning a parsed source into a sprite sheet image and its JSON frame data.
#pragma once

#include <string>
#include <vector>

#include "png_io.h"
#include "source.h"

namespace bp::pixelart {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Sheet {
  Image image;
  std::vector<Rect> rects;  // one per frame, in output (scaled) pixels
};

// Lays the frames out left to right, top to bottom, `columns` per row, each scaled by
// `scale` with `padding` transparent pixels between them.
Sheet BuildSheet(const Source& src);

// Frame data in the JSON "array" layout of Aseprite's exporter; `image_name` is the PNG's file
// name as the JSON refers to it.
std::string BuildJson(const Source& src, const Sheet& sheet, const std::string& image_name);

// A copy scaled by `scale` over a checkerboard (each frame cell in its own tint) so that
// transparency and frame bounds can be judged by eye.
Image BuildPreview(const Sheet& sheet, int scale);

}  // namespace bp::pixelart
