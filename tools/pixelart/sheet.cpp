/*
 * Packs the frames of a parsed source into one grid image, describes that grid as JSON and draws
 * an enlarged preview of it. BuildSheet comes first: it paints the palette colours and records one
 * rectangle per frame, in frame order. BuildJson and BuildPreview both rely on that order, using
 * the position in the rectangle list as the frame number. Sheet and preview share the same limit
 * on side length, checked before their pixels are allocated.
 */
#include "sheet.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace bp::pixelart {
namespace {

constexpr int kMaxSheetSide = 8192;

}  // namespace

Sheet BuildSheet(const Source& src) {
  const int n = static_cast<int>(src.frames.size());
  // A short source gets a narrower sheet: 3 frames with 8 columns use 3. The lower bound of 1
  // keeps the divisions by cols valid when there are no frames.
  const int cols = std::max(1, std::min(src.columns, n));
  // Rounds up, so 10 frames in 8 columns give (10 + 7) / 8 = 2 rows.
  const int rows = (n + cols - 1) / cols;
  const int cw = src.frame_width * src.scale;
  const int ch = src.frame_height * src.scale;
  // Padding lies only between cells, not around the edge: 8 columns of 64 pixels with padding 2
  // give 512 + 14 = 526.
  const long long sheet_w = static_cast<long long>(cols) * cw + (cols - 1LL) * src.padding;
  const long long sheet_h = static_cast<long long>(rows) * ch + (rows - 1LL) * src.padding;
  if (sheet_w > kMaxSheetSide || sheet_h > kMaxSheetSide) {
    throw bp::tools::SourceError(src.file, 0,
                                 "sheet would be " + std::to_string(sheet_w) + "x" +
                                     std::to_string(sheet_h) + " pixels (at most " +
                                     std::to_string(kMaxSheetSide) + " a side)");
  }
  Sheet sheet;
  sheet.image = Image(static_cast<int>(sheet_w), static_cast<int>(sheet_h));
  for (int i = 0; i < n; ++i) {
    const Frame& f = src.frames[static_cast<size_t>(i)];
    // With 8 columns, 64-pixel cells and padding 2, frame 9 lands in column 1 of row 1, at x = 66.
    Rect r{(i % cols) * (cw + src.padding), (i / cols) * (ch + src.padding), cw, ch};
    for (int y = 0; y < src.frame_height; ++y) {
      for (int x = 0; x < src.frame_width; ++x) {
        char key = f.rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
        // Skipped pixels keep the zero-initialised Rgba, which is fully transparent, as do the
        // padding and unused grid slots.
        if (key == '.') continue;
        const Rgba* c = src.palette.Find(key);
        if (!c) continue;  // the parser rejects unknown keys; be safe anyway
        for (int sy = 0; sy < src.scale; ++sy) {
          for (int sx = 0; sx < src.scale; ++sx) {
            sheet.image.at(r.x + x * src.scale + sx, r.y + y * src.scale + sy) = *c;
          }
        }
      }
    }
    sheet.rects.push_back(r);
  }
  return sheet;
}

// Joins the outer object by hand so that each frame takes a single line while meta is indented.
// The ordered JSON type keeps keys in the order they are assigned. The sheet must come from the
// same source, since rects is indexed by frame number.
std::string BuildJson(const Source& src, const Sheet& sheet, const std::string& image_name) {
  using Json = nlohmann::ordered_json;
  std::string out = "{\"frames\": [\n";
  for (size_t i = 0; i < src.frames.size(); ++i) {
    const Frame& f = src.frames[i];
    const Rect& r = sheet.rects[i];
    Json j;
    j["filename"] = src.sheet + "_" + f.name;
    j["frame"] = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
    j["rotated"] = false;
    j["trimmed"] = false;
    // Frames are exported whole, transparent borders included, so the offset is 0,0 and the size
    // equals sourceSize.
    j["spriteSourceSize"] = {{"x", 0}, {"y", 0}, {"w", r.w}, {"h", r.h}};
    j["sourceSize"] = {{"w", r.w}, {"h", r.h}};
    j["duration"] = f.duration_ms;
    j["pivot"] = {{"x", f.pivot_x}, {"y", f.pivot_y}};
    out += "  " + j.dump();
    // JSON allows no trailing comma, so the last frame gets only a newline.
    out += i + 1 < src.frames.size() ? ",\n" : "\n";
  }
  Json meta;
  meta["app"] = "brightpath pixelart";
  meta["version"] = "1.0";
  meta["image"] = image_name;
  meta["format"] = "RGBA8888";
  meta["size"] = {{"w", sheet.image.width}, {"h", sheet.image.height}};
  meta["scale"] = "1";
  Json tags = Json::array();
  for (const Tag& t : src.tags) {
    tags.push_back({{"name", t.name},
                    {"from", t.from},
                    {"to", t.to},
                    {"direction", DirectionName(t.direction)}});
  }
  meta["frameTags"] = tags;
  out += "],\n\"meta\": " + meta.dump(1, '\t') + "\n}\n";
  return out;
}

Image BuildPreview(const Sheet& sheet, int scale) {
  if (scale < 1 || scale > 64) throw std::runtime_error("preview scale must be 1..64");
  const Image& src = sheet.image;
  long long w = static_cast<long long>(src.width) * scale;
  long long h = static_cast<long long>(src.height) * scale;
  if (w > kMaxSheetSide || h > kMaxSheetSide) {
    throw std::runtime_error("preview would be larger than 8192 pixels a side");
  }
  Image out(static_cast<int>(w), static_cast<int>(h));
  // Maps each sheet pixel to its frame number; padding and unused grid slots stay at -1.
  std::vector<int> cell(src.pixels.size(), -1);
  for (size_t i = 0; i < sheet.rects.size(); ++i) {
    const Rect& r = sheet.rects[i];
    for (int y = r.y; y < r.y + r.h; ++y) {
      for (int x = r.x; x < r.x + r.w; ++x) {
        cell[static_cast<size_t>(y) * src.width + x] = static_cast<int>(i);
      }
    }
  }
  // One square covers two sheet pixels each way: at scale 4 it is 8 preview pixels wide.
  const int check = std::max(2, scale * 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      int sxp = x / scale, syp = y / scale;
      int c = cell[static_cast<size_t>(syp) * src.width + sxp];
      bool odd = ((x / check) + (y / check)) % 2 != 0;
      // Dark grey marks pixels outside the frames; even frame numbers get neutral squares and odd
      // ones bluish squares.
      Rgba bg = c < 0 ? Rgba{60, 60, 60, 255}
                      : (c % 2 == 0 ? (odd ? Rgba{200, 200, 200, 255} : Rgba{232, 232, 232, 255})
                                    : (odd ? Rgba{190, 200, 218, 255} : Rgba{222, 230, 244, 255}));
      const Rgba& p = src.at(sxp, syp);
      int a = p.a;
      // Blends by alpha in integers, rounding down: 255 at alpha 128 over 200 gives (32640 +
      // 25400) / 255 = 227. The result is opaque, and alpha 0 or 255 yields exactly the background
      // or the sprite colour.
      out.at(x, y) = Rgba{static_cast<uint8_t>((p.r * a + bg.r * (255 - a)) / 255),
                          static_cast<uint8_t>((p.g * a + bg.g * (255 - a)) / 255),
                          static_cast<uint8_t>((p.b * a + bg.b * (255 - a)) / 255), 255};
    }
  }
  return out;
}

}  // namespace bp::pixelart
