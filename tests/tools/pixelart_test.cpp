/*
 * Follows pixel art from its text source to the finished files: ParseSource reads frames, copies
 * and tags with a palette, BuildSheet lays the frames out in one image, BuildJson describes that
 * image, and WritePng and ReadPng take it to disk and back. The parser gets its palette through a
 * FileReader, so a map in memory can stand in for the disk and only the PNG tests write files.
 * Parse errors arrive as SourceError, and two table tests check their file, line and wording.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "pixelart/png_io.h"
#include "pixelart/sheet.h"
#include "pixelart/source.h"

namespace bp::pixelart {
namespace {

using bp::tools::SourceError;

// A leading # makes a comment, while a # after the key starts the colour. Eight hex digits include
// alpha, so w has alpha 0x80.
const char kPalette[] =
    "# test palette\n"
    "0 #101020  outline\n"
    "r #e04040  red\n"
    "w #ffffff80  half-transparent white\n";

bp::tools::FileReader MemoryReader(std::map<std::string, std::string> files) {
  return [files](const std::string& path) {
    auto it = files.find(path);
    if (it == files.end()) throw SourceError(path, 0, "cannot open file");
    return it->second;
  };
}

Source Parse(const std::string& text) {
  // The path matters: the palette name is looked up beside the source, as art/palette.txt, and the
  // sheet takes its name, test, from the file.
  return ParseSource(text, "art/test.pix", MemoryReader({{"art/palette.txt", kPalette}}));
}

// Frame a is 3 by 2 pixels and sets its own duration, which overrides the general 80 ms. Frames b
// and c are copies that change only what their options say.
const char kGood[] =
    "palette: palette.txt\n"
    "duration: 80\n"
    "pivot: 0.5,1\n"
    "\n"
    "frame a duration=120\n"
    "0r.\n"
    "0ww\n"
    "frame b = a flipx\n"
    "frame c = a shift=0,1 pivot=0,0\n"
    "tag all a c pingpong\n"
    "tag one b\n";

TEST(PixelartSource, ParsesFramesCopiesAndTags) {
  Source s = Parse(kGood);
  EXPECT_EQ(s.sheet, "test");
  ASSERT_EQ(s.frames.size(), 3u);
  EXPECT_EQ(s.frame_width, 3);
  EXPECT_EQ(s.frame_height, 2);
  EXPECT_EQ(s.frames[0].rows, (std::vector<std::string>{"0r.", "0ww"}));
  EXPECT_EQ(s.frames[0].duration_ms, 120);
  // Each row is reversed: 0r. becomes .r0 and 0ww becomes ww0.
  EXPECT_EQ(s.frames[1].rows, (std::vector<std::string>{".r0", "ww0"}));
  EXPECT_EQ(s.frames[1].duration_ms, 120);  // copies keep the original's duration
  // A shift of 0,1 moves the picture down one row: an empty row enters at the top, 0ww drops off
  // the bottom, and the frame size stays the same.
  EXPECT_EQ(s.frames[2].rows, (std::vector<std::string>{"...", "0r."}));
  EXPECT_DOUBLE_EQ(s.frames[2].pivot_x, 0.0);
  ASSERT_EQ(s.tags.size(), 2u);
  // Tags hold frame indices with both ends included, so a to c is 0 to 2. A tag with a single name
  // covers that one frame.
  EXPECT_EQ(s.tags[0].from, 0);
  EXPECT_EQ(s.tags[0].to, 2);
  EXPECT_EQ(s.tags[0].direction, Direction::kPingPong);
  EXPECT_EQ(s.tags[1].from, 1);
  EXPECT_EQ(s.tags[1].to, 1);
}

TEST(PixelartSource, FlipMirrorsThePivot) {
  Source s = Parse("palette: palette.txt\nframe a pivot=0.25,0.75\nr.\nframe b = a flipx flipy\n");
  // A flip turns a pivot p into 1 - p on its axis, so the anchor stays on the same part of the
  // picture: 0.25 becomes 0.75, and the other way round for y.
  EXPECT_DOUBLE_EQ(s.frames[1].pivot_x, 0.75);
  EXPECT_DOUBLE_EQ(s.frames[1].pivot_y, 0.25);
}

TEST(PixelartSource, GridEndsAtDirectiveWithoutBlankLine) {
  Source s = Parse("palette: palette.txt\nframe a\nrr\nframe b\n00\n");
  ASSERT_EQ(s.frames.size(), 2u);
  EXPECT_EQ(s.frames[1].rows[0], "00");
}

struct BrokenCase {
  const char* what;
  const char* text;
  const char* file;  // file named by the error
  // Counted from 1. A frame with too few rows is reported at its own frame line, since no row is
  // at fault, but an extra row is reported at that row.
  int line;
  // Only a part of the message is compared, so the words around it may change.
  const char* message_part;
};

TEST(PixelartSource, BrokenInputsNameFileAndLine) {
  const BrokenCase cases[] = {
      {"unknown colour", "palette: palette.txt\nframe a\nr0\nrx\n", "art/test.pix", 4,
       "unknown colour 'x' at column 2"},
      {"ragged row", "palette: palette.txt\nframe a\nrrr\nrr\n", "art/test.pix", 4, "ragged rows"},
      {"too few rows", "palette: palette.txt\nsize: 2x3\nframe a\nrr\nrr\n\n", "art/test.pix", 3,
       "has 2 rows; frames are 2x3"},
      {"later frame taller", "palette: palette.txt\nframe a\nrr\n\nframe b\nrr\nrr\n",
       "art/test.pix", 7, "more than 1 rows"},
      {"missing palette", "frame a\nrr\n", "art/test.pix", 1, "missing palette"},
      {"palette file missing", "palette: nope.txt\n", "art/test.pix", 1,
       "cannot read palette 'nope.txt'"},
      {"row outside frame", "palette: palette.txt\nrr\n", "art/test.pix", 2,
       "pixel row outside a frame"},
      {"no frames", "palette: palette.txt\n", "art/test.pix", 1, "no frames"},
      {"empty frame", "palette: palette.txt\nframe a\n\n", "art/test.pix", 2, "has no rows"},
      {"duplicate frame", "palette: palette.txt\nframe a\nr\nframe a\nr\n", "art/test.pix", 4,
       "defined twice"},
      {"copy of unknown", "palette: palette.txt\nframe a\nr\nframe b = z\n", "art/test.pix", 4,
       "unknown frame 'z'"},
      {"tag of unknown frame", "palette: palette.txt\ntag run a b\nframe a\nr\n", "art/test.pix", 2,
       "unknown frame 'b'"},
      {"tag backwards", "palette: palette.txt\nframe a\nr\nframe b\nr\ntag t b a\n", "art/test.pix",
       6, "comes before"},
      {"bad direction", "palette: palette.txt\nframe a\nr\ntag t a a sideways\n", "art/test.pix", 4,
       "direction"},
      {"bad option", "palette: palette.txt\nframe a flipx\nr\n", "art/test.pix", 2,
       "only apply to copies"},
      {"bad scale", "palette: palette.txt\nscale: 0\n", "art/test.pix", 2, "scale"},
      {"bad size", "palette: palette.txt\nsize: 12\n", "art/test.pix", 2, "WIDTHxHEIGHT"},
      {"unknown setting", "palette: palette.txt\ncolumnz: 2\n", "art/test.pix", 2,
       "unknown setting 'columnz:'"},
      {"reserved colour key", "color: . #000000\n", "art/test.pix", 1, "cannot be a colour key"},
      {"bad hex colour", "color: q #12345\n", "art/test.pix", 1, "bad colour"},
      {"colour defined twice", "palette: palette.txt\ncolor: r #000000\n", "art/test.pix", 2,
       "defined twice"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.message().find(c.message_part), std::string::npos) << e.what();
      // With a start position of 0, rfind can match only at the beginning, so this tests that the
      // text starts with the file name and a colon.
      EXPECT_EQ(std::string(e.what()).rfind(std::string(c.file) + ":", 0), 0u);
    }
  }
}

TEST(PixelartPalette, ErrorsNameThePaletteFile) {
  std::string big;
  for (int i = 0; i < 33; ++i) big += std::string(1, static_cast<char>('A' + i)) + " #000000\n";
  struct Case {
    std::string palette;
    // An empty palette has no line to blame, so it reports 0.
    int line;
    const char* part;
  } cases[] = {
      {big, 33, "more than 32 colours"},
      {"a #000000\nb zzz\n", 2, "bad colour"},
      {"a #000000\na #ffffff\n", 2, "defined twice"},
      {"ab #000000\n", 1, "one-character key"},
      {"# only comments\n", 0, "no colours"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    try {
      // The source stays the same and only the palette changes. Key A is absent from the other
      // palettes, so the palette has to be refused before the pixel row is looked at.
      ParseSource("palette: p.txt\nframe a\nA\n", "s.pix", MemoryReader({{"p.txt", c.palette}}));
      ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
      EXPECT_EQ(e.file(), "p.txt");
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.message().find(c.part), std::string::npos) << e.what();
    }
  }
}

// Scale 2 turns each 2-pixel frame into a 4-pixel cell, so two columns and one pixel of padding
// give 4 + 1 + 4 = 9. The third frame wraps to the second row, which starts at 5.
TEST(PixelartSheet, LayoutScaleAndPadding) {
  Source s = Parse(
      "palette: palette.txt\nscale: 2\ncolumns: 2\npadding: 1\n"
      "frame a\nr.\n..\nframe b\n.0\n..\nframe c\n..\n.w\n");
  Sheet sheet = BuildSheet(s);
  // Two columns of 4-pixel cells with one pixel between them; two rows.
  EXPECT_EQ(sheet.image.width, 9);
  EXPECT_EQ(sheet.image.height, 9);
  ASSERT_EQ(sheet.rects.size(), 3u);
  EXPECT_EQ(sheet.rects[1].x, 5);
  EXPECT_EQ(sheet.rects[2].y, 5);
  // Source pixel 0,0 covers sheet pixels 0 to 1 on both axes, so its far corner shows that scaling
  // repeats the pixel. The transparent neighbour starts at x = 2.
  EXPECT_EQ(sheet.image.at(1, 1), (Rgba{0xe0, 0x40, 0x40, 0xff}));
  EXPECT_EQ(sheet.image.at(2, 0).a, 0);
  // Frame b has its 0 at source pixel 1,0, which covers x 2 to 3 inside the cell that starts at 5.
  EXPECT_EQ(sheet.image.at(5 + 3, 1), (Rgba{0x10, 0x10, 0x20, 0xff}));
  // The w sits at source pixel 1,1 of frame c, so it starts 2 pixels into the cell on both axes;
  // its alpha must arrive unchanged.
  EXPECT_EQ(sheet.image.at(3, 5 + 2), (Rgba{0xff, 0xff, 0xff, 0x80}));
  EXPECT_EQ(sheet.image.at(4, 0).a, 0);  // padding column stays transparent
}

TEST(PixelartSheet, JsonFollowsTheArrayLayout) {
  Source s = Parse(kGood);
  Sheet sheet = BuildSheet(s);
  nlohmann::json j = nlohmann::json::parse(BuildJson(s, sheet, "test.png"));
  ASSERT_EQ(j["frames"].size(), 3u);
  const auto& f = j["frames"][1];
  EXPECT_EQ(f["filename"], "test_b");
  // Without scale, columns or padding settings, the three frames stand side by side at their own
  // size: b starts at x = 3 and the sheet is 9 by 2.
  EXPECT_EQ(f["frame"], (nlohmann::json{{"x", 3}, {"y", 0}, {"w", 3}, {"h", 2}}));
  EXPECT_EQ(f["rotated"], false);
  EXPECT_EQ(f["trimmed"], false);
  EXPECT_EQ(f["spriteSourceSize"], (nlohmann::json{{"x", 0}, {"y", 0}, {"w", 3}, {"h", 2}}));
  EXPECT_EQ(f["sourceSize"], (nlohmann::json{{"w", 3}, {"h", 2}}));
  EXPECT_EQ(f["duration"], 120);
  // Frame b is a mirrored copy, but a pivot of 0.5 mirrors onto itself.
  EXPECT_DOUBLE_EQ(f["pivot"]["x"].get<double>(), 0.5);
  EXPECT_DOUBLE_EQ(f["pivot"]["y"].get<double>(), 1.0);
  const auto& meta = j["meta"];
  EXPECT_EQ(meta["image"], "test.png");
  EXPECT_EQ(meta["format"], "RGBA8888");
  EXPECT_EQ(meta["size"], (nlohmann::json{{"w", 9}, {"h", 2}}));
  ASSERT_EQ(meta["frameTags"].size(), 2u);
  EXPECT_EQ(meta["frameTags"][0],
            (nlohmann::json{{"name", "all"}, {"from", 0}, {"to", 2}, {"direction", "pingpong"}}));
}

// Binary mode keeps line ends from being translated, so the comparison sees the bytes as written.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(PixelartPng, RoundTripsAndIsByteStable) {
  Sheet sheet = BuildSheet(Parse(kGood));
  auto dir = std::filesystem::temp_directory_path() / "bp_pixelart_test";
  std::filesystem::create_directories(dir);
  std::string a = (dir / "a.png").string(), b = (dir / "b.png").string();
  WritePng(a, sheet.image);
  WritePng(b, sheet.image);
  EXPECT_EQ(Slurp(a), Slurp(b));
  Image back = ReadPng(a);
  EXPECT_EQ(back.width, sheet.image.width);
  EXPECT_EQ(back.height, sheet.image.height);
  // The sheet contains half-transparent pixels, so equality also covers their colour and alpha.
  EXPECT_EQ(back.pixels, sheet.image.pixels);
  std::filesystem::remove_all(dir);
}

TEST(PixelartPng, UnreadableFilesThrowInsteadOfCrashing) {
  auto dir = std::filesystem::temp_directory_path() / "bp_pixelart_bad";
  std::filesystem::create_directories(dir);
  std::string bad = (dir / "bad.png").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before
  // ReadPng opens the file.
  std::ofstream(bad) << "not a png at all";
  EXPECT_THROW(ReadPng(bad), std::runtime_error);
  EXPECT_THROW(ReadPng((dir / "missing.png").string()), std::runtime_error);
  // The parent directories do not exist, and WritePng must report that and not create them.
  EXPECT_THROW(WritePng((dir / "no/such/dir.png").string(), Image(1, 1)), std::runtime_error);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace bp::pixelart
