// RGBA images and PNG reading/writing through libpng.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bp::pixelart {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row-major, top row first

  Image() = default;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Writes an 8-bit RGBA PNG. The output depends only on the pixels (no time stamp), so the
// same image always gives the same bytes. Throws std::runtime_error on failure.
void WritePng(const std::string& path, const Image& image);
// Reads any PNG libpng understands, converted to 8-bit RGBA. Throws std::runtime_error.
Image ReadPng(const std::string& path);

}  // namespace bp::pixelart
