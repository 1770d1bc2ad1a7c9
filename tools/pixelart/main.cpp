// pixelart: turns a text source of pixel art into a PNG sprite sheet plus JSON frame data in
// the "array" layout of Aseprite's exporter (frames[] with filename, frame, rotated, trimmed,
// spriteSourceSize, sourceSize, duration, pivot; meta with app, image, format, size, scale and
// frameTags).
//
// Source format (one file per sheet, UTF-8/ASCII text, '#' starts a comment line):
//
//   palette: palette.txt      Include a palette file, relative to this file. Needed before the
//                             first frame. Palette files hold one colour a line:
//                                 K #RRGGBB[AA]  optional name
//                             K is one printable character other than . # : and the whole
//                             palette has at most 32 colours. '.' is always transparent.
//   color: K #RRGGBB[AA]      A colour of this source only (counts towards the 32).
//   sheet: hero               Output base name (default: the file name without extension);
//                             frames are exported as "<sheet>_<frame>".
//   size: 32x32               Frame size (optional: otherwise the first frame sets it).
//   scale: 2                  Whole-number upscale of the output, nearest neighbour (default 1).
//   columns: 8                Frames per sheet row (default 8).
//   padding: 0                Transparent pixels between frames in the sheet (default 0).
//   duration: 100             Default frame duration in milliseconds (default 100).
//   pivot: 0.5,1              Default pivot, normalised 0..1 from the top-left, x right and
//                             y down (default 0.5,0.5). 0.5,1 is the bottom centre.
//
//   frame NAME [duration=MS] [pivot=X,Y]
//   <one row of palette keys per pixel row, no spaces; the grid ends at a blank line>
//
//   frame NAME = OTHER [flipx] [flipy] [shift=DX,DY] [duration=MS] [pivot=X,Y]
//                             A copy of an earlier frame, mirrored and/or moved (DX right, DY
//                             down; pixels moved out are lost). It keeps OTHER's duration and
//                             pivot (mirrored with the image) unless given.
//
//   tag NAME FIRST [LAST] [forward|reverse|pingpong]
//                             An animation: the frames from FIRST to LAST (names) in file
//                             order, exported as meta.frameTags.
//
// Every frame has the same size. Errors (unknown colour key, ragged rows, missing palette, ...)
// are reported as "file:line: message" and the program exits with 1.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "../common/text.h"
#include "png_io.h"
#include "sheet.h"
#include "source.h"

namespace {

const char kUsage[] =
    "usage: pixelart [options] SOURCE...\n"
    "Builds a PNG sprite sheet and Aseprite-style JSON frame data from each pixel-art source.\n"
    "\n"
    "options:\n"
    "  -o, --out-dir DIR      write <sheet>.png and <sheet>.json into DIR (default: .)\n"
    "  --check                only parse the sources and report errors\n"
    "  --preview-dir DIR      also write <sheet>_preview.png, scaled over a checkerboard\n"
    "  --preview-scale N      scale of the preview (default 4)\n"
    "  -h, --help             show this help\n"
    "\n"
    "The source format is described in tools/README.md.\n";

// Writes through a temporary file so that a failed run never leaves a half-written asset.
template <typename WriteFn>
void WriteAtomically(const std::string& path, WriteFn write) {
  std::string tmp = path + ".tmp";
  try {
    write(tmp);
    std::filesystem::rename(tmp, path);
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(tmp, ec);
    throw;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir = ".";
  std::string preview_dir;
  int preview_scale = 4;
  bool check_only = false;
  std::vector<std::string> sources;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* opt) -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "pixelart: " << opt << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (a == "-o" || a == "--out-dir") {
      out_dir = value("--out-dir");
    } else if (a == "--preview-dir") {
      preview_dir = value("--preview-dir");
    } else if (a == "--preview-scale") {
      if (!bp::tools::ParseInt(value("--preview-scale"), &preview_scale) || preview_scale < 1 ||
          preview_scale > 64) {
        std::cerr << "pixelart: --preview-scale must be 1..64\n";
        return 2;
      }
    } else if (a == "--check") {
      check_only = true;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "pixelart: unknown option '" << a << "'\n" << kUsage;
      return 2;
    } else {
      sources.push_back(a);
    }
  }
  if (sources.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  int status = 0;
  for (const std::string& path : sources) {
    try {
      bp::pixelart::Source src = bp::pixelart::LoadSource(path);
      bp::pixelart::Sheet sheet = bp::pixelart::BuildSheet(src);
      if (check_only) continue;
      std::filesystem::create_directories(out_dir);
      std::string png_name = src.sheet + ".png";
      std::string base = (std::filesystem::path(out_dir) / src.sheet).string();
      WriteAtomically(base + ".png",
                      [&](const std::string& p) { bp::pixelart::WritePng(p, sheet.image); });
      std::string json = bp::pixelart::BuildJson(src, sheet, png_name);
      WriteAtomically(base + ".json",
                      [&](const std::string& p) { bp::tools::WriteFileOrThrow(p, json); });
      if (!preview_dir.empty()) {
        std::filesystem::create_directories(preview_dir);
        bp::pixelart::WritePng(
            (std::filesystem::path(preview_dir) / (src.sheet + "_preview.png")).string(),
            bp::pixelart::BuildPreview(sheet, preview_scale));
      }
    } catch (const std::exception& e) {
      std::cerr << "pixelart: " << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}
