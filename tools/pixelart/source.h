// Parsing of pixel-art text sources and palette files (the format is described in main.cpp
// and tools/README.md).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "../common/text.h"
#include "png_io.h"

namespace bp::pixelart {

inline constexpr int kMaxPaletteColours = 32;
inline constexpr int kMaxFrameSide = 1024;
inline constexpr int kMaxScale = 16;

struct PaletteEntry {
  char key = 0;
  Rgba colour;
  std::string name;  // free text after the colour, may be empty
};

struct Palette {
  std::vector<PaletteEntry> entries;  // in file order
  std::map<char, Rgba> by_key;

  const Rgba* Find(char key) const;
};

struct Frame {
  std::string name;
  int duration_ms = 100;
  double pivot_x = 0.5;
  double pivot_y = 0.5;
  std::vector<std::string> rows;  // height rows of width palette keys ('.' = transparent)
  int line = 0;                   // line of the frame header, for messages
};

enum class Direction { kForward, kReverse, kPingPong };

struct Tag {
  std::string name;
  int from = 0;  // frame indices, inclusive
  int to = 0;
  Direction direction = Direction::kForward;
};

struct Source {
  std::string file;   // as given, for messages
  std::string sheet;  // output base name
  Palette palette;
  int frame_width = 0;
  int frame_height = 0;
  int scale = 1;
  int columns = 8;
  int padding = 0;
  std::vector<Frame> frames;
  std::vector<Tag> tags;
};

// Parses a palette file ("K #RRGGBB[AA] [name]" per line). `into` may already hold colours;
// a key defined twice or more than kMaxPaletteColours colours is an error.
void ParsePalette(std::string_view text, const std::string& file, Palette* into);

// Parses a source. `file` names it in messages and is the base for relative includes, which
// are read through `reader`. Throws bp::tools::SourceError naming the file and line.
Source ParseSource(std::string_view text, const std::string& file,
                   const bp::tools::FileReader& reader);
// Reads and parses a source file from disk.
Source LoadSource(const std::string& path);

const char* DirectionName(Direction d);

}  // namespace bp::pixelart
