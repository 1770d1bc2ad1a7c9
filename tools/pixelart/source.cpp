/*
 * Turns pixel-art text into a Source: a palette, equally sized frames of key characters, and tags
 * over frame indices. Parser walks the lines once and is either reading directives or collecting
 * pixel rows, with the unfinished frame held in current_ until FinishGrid moves it into
 * src_.frames. Order matters: colours must be known before the first frame header, and a copy can
 * only name a frame above it. Tags may name later frames, because they are resolved after the last
 * line. Errors carry line_no_, which is set back to the header or tag line when a problem shows up
 * later.
 */
#include "source.h"

#include <algorithm>
#include <cmath>

namespace bp::pixelart {
namespace {

using bp::tools::SourceError;

// These characters already mean something in a grid: '.' is a transparent pixel, a leading '#'
// marks a comment and ':' marks a directive. The casts make bytes from 128 up compare as large
// values whether or not char is signed, so non-ASCII keys are refused along with blanks and
// control characters.
bool IsReservedKey(char c) {
  return c == '.' || c == '#' || c == ':' || static_cast<unsigned char>(c) < 33 ||
         static_cast<unsigned char>(c) > 126;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Alpha stays 255 when only six digits are given, and *out is written only on success.
bool ParseHexColour(std::string_view s, Rgba* out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  uint8_t v[4] = {0, 0, 0, 255};
  // Each pass reads the two digits after index i, so i = 0, 2, 4 (and 6 with alpha) fills v[0] to
  // v[3]. "#FF8000" gives 255, 128, 0 and the preset alpha 255.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    int hi = HexDigit(s[i + 1]);
    int lo = HexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    v[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
  }
  *out = Rgba{v[0], v[1], v[2], v[3]};
  return true;
}

bool ValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
  });
}

// Parses "K #RRGGBB[AA] [name]" and adds it to `into`.
void AddPaletteLine(std::string_view line, const std::string& file, int line_no, Palette* into) {
  // Reading t[0] needs a line that is not blank; both callers skip or reject blank ones first.
  std::string_view t = bp::tools::Trim(line);
  char key = t[0];
  if (IsReservedKey(key)) {
    throw SourceError(file, line_no,
                      std::string("'") + key + "' cannot be a colour key (reserved: . # :)");
  }
  // The blank after the key is what enforces one-character keys: "ab #102030" fails here because
  // t[1] is 'b'.
  if (t.size() < 2 || (t[1] != ' ' && t[1] != '\t')) {
    throw SourceError(file, line_no, "expected 'KEY #RRGGBB[AA] [name]' with a one-character key");
  }
  std::vector<std::string> words = bp::tools::SplitWords(t.substr(1));
  Rgba colour;
  if (words.empty() || !ParseHexColour(words[0], &colour)) {
    throw SourceError(
        file, line_no,
        "bad colour for '" + std::string(1, key) + "': expected #RRGGBB or #RRGGBBAA");
  }
  // `into` may already hold colours from other palette files or colour lines, so a key must be
  // unique across all of them, and the size limit below counts them together.
  if (into->by_key.count(key)) {
    throw SourceError(file, line_no, std::string("colour key '") + key + "' is defined twice");
  }
  if (static_cast<int>(into->entries.size()) >= kMaxPaletteColours) {
    throw SourceError(file, line_no,
                      "palette has more than " + std::to_string(kMaxPaletteColours) + " colours");
  }
  std::string name;
  // The name may be written as a comment: both "r #FF0000 # dark red" and "r #FF0000 #dark red"
  // store "dark red". Runs of blanks between words become one space.
  for (size_t i = 1; i < words.size(); ++i) {
    if (i == 1 && words[i] == "#") continue;
    if (!name.empty()) name += ' ';
    name += (i == 1 && words[i][0] == '#') ? words[i].substr(1) : words[i];
  }
  // Both containers must be updated together: entries keeps the order and names, by_key serves the
  // lookup for every pixel.
  into->entries.push_back(PaletteEntry{key, colour, name});
  into->by_key[key] = colour;
}

// A tag as written, still holding frame names. It becomes a Tag with indices in ResolveTags, and
// `line` lets errors found then point back to the tag line.
struct PendingTag {
  std::string name, first, last;
  Direction direction;
  int line;
};

// Good for a single Run, which moves the result out. It keeps a reference to the reader, so the
// reader must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const std::string& file, const bp::tools::FileReader& reader)
      : lines_(bp::tools::SplitLines(text)), file_(file), reader_(reader) {
    src_.file = file;
    src_.sheet = bp::tools::FileStem(file);
  }

  Source Run() {
    for (size_t i = 0; i < lines_.size(); ++i) {
      line_no_ = static_cast<int>(i) + 1;
      const std::string& line = lines_[i];
      if (in_grid_) {
        // Only trailing blanks are dropped. An indented row still contains a blank, so it would
        // end the grid and be read as a directive.
        std::string_view row = line;
        while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.remove_suffix(1);
        // A blank line closes the frame, so one placed straight after the header leaves it with no
        // rows and is an error.
        if (row.empty()) {
          FinishGrid();
          continue;
        }
        if (row[0] == '#') continue;
        // A pixel row is one unbroken word without ':'. Anything else, such as "frame walk2" or
        // "scale: 2", closes the grid and then falls through to Directive, so the line that ends a
        // frame is also processed.
        if (row.find_first_of(" \t:") == std::string_view::npos) {
          AddRow(row);
          continue;
        }
        FinishGrid();
      }
      Directive(line);
    }
    // Problems found while closing the last grid, or a lack of frames, are reported at the last
    // line unless FinishGrid picks the header line instead.
    line_no_ = static_cast<int>(lines_.size());
    if (in_grid_) FinishGrid();
    if (src_.frames.empty()) throw Error("no frames: add a 'frame NAME' line followed by rows");
    ResolveTags();
    // src_ is a member, so a plain return would copy it; the move leaves the parser spent.
    return std::move(src_);
  }

 private:
  SourceError Error(const std::string& message) const {
    return SourceError(file_, line_no_, message);
  }

  void Directive(std::string_view raw) {
    std::string_view t = bp::tools::Trim(raw);
    if (t.empty() || t[0] == '#') return;
    // Colour lines are handled before comments are stripped, because their value itself starts
    // with '#'.
    if (t.substr(0, 6) == "color:" || t.substr(0, 7) == "colour:") {
      std::string_view rest = bp::tools::Trim(t.substr(t.find(':') + 1));
      if (rest.empty()) throw Error("expected 'color: KEY #RRGGBB[AA]'");
      AddPaletteLine(rest, file_, line_no_, &src_.palette);
      return;
    }
    t = bp::tools::Trim(bp::tools::StripComment(t));
    std::vector<std::string> words = bp::tools::SplitWords(t);
    // There is at least one word here, since t was not empty and did not start with '#'.
    const std::string& head = words[0];
    if (head == "frame") return FrameHeader(words);
    if (head == "tag") return TagLine(words);
    // A setting needs its colon inside the first word, so "my key: 3" is an unknown line rather
    // than a setting. A lone word without a colon looks like a stray pixel row and gets its own
    // message.
    size_t colon = t.find(':');
    if (colon == std::string_view::npos || colon == 0 ||
        t.substr(0, colon).find_first_of(" \t") != std::string_view::npos) {
      if (t.find_first_of(" \t:") == std::string_view::npos) {
        throw Error("pixel row outside a frame (missing 'frame NAME' line?)");
      }
      throw Error("unknown line '" + bp::tools::Printable(t) + "'");
    }
    Header(std::string(t.substr(0, colon)), std::string(bp::tools::Trim(t.substr(colon + 1))));
  }

  // Settings take effect as they are read. Repeating one replaces the earlier value, except that
  // palettes add up. The duration and pivot defaults reach only drawn frames whose header comes
  // later.
  void Header(const std::string& key, const std::string& value) {
    if (value.empty()) throw Error("'" + key + ":' needs a value");
    if (key == "palette") {
      std::string path = bp::tools::ResolveRelative(file_, value);
      std::string text;
      try {
        text = reader_(path);
      } catch (const SourceError& e) {
        throw Error("cannot read palette '" + value + "' (" + path + ")");
      } catch (const std::exception& e) {
        throw Error("cannot read palette '" + value + "': " + e.what());
      }
      // This stays outside the try block so that a bad palette line is reported with the palette's
      // own path and line, not as an unreadable file.
      ParsePalette(text, path, &src_.palette);
    } else if (key == "sheet") {
      if (!ValidName(value)) throw Error("sheet name must be letters, digits, '_' or '-'");
      src_.sheet = value;
    } else if (key == "size") {
      // Rows are checked against the size as they arrive, and the first drawn frame sets it if it
      // is still unset, so it cannot change afterwards.
      if (!src_.frames.empty() || in_grid_) throw Error("'size:' must come before the first frame");
      size_t x = value.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !bp::tools::ParseInt(value.substr(0, x), &w) ||
          !bp::tools::ParseInt(value.substr(x + 1), &h) || w < 1 || h < 1 || w > kMaxFrameSide ||
          h > kMaxFrameSide) {
        throw Error("size must be WIDTHxHEIGHT, each 1.." + std::to_string(kMaxFrameSide));
      }
      src_.frame_width = w;
      src_.frame_height = h;
    } else if (key == "scale") {
      src_.scale = IntIn(value, 1, kMaxScale, "scale");
    } else if (key == "columns") {
      src_.columns = IntIn(value, 1, 256, "columns");
    } else if (key == "padding") {
      src_.padding = IntIn(value, 0, 64, "padding");
    } else if (key == "duration") {
      default_duration_ = IntIn(value, 1, 60000, "duration");
    } else if (key == "pivot") {
      ParsePivot(value, &default_pivot_x_, &default_pivot_y_);
    } else {
      throw Error("unknown setting '" + key + ":'");
    }
  }

  // Both limits are inclusive; `what` is only the name shown in the message.
  int IntIn(const std::string& value, int lo, int hi, const char* what) const {
    int v = 0;
    if (!bp::tools::ParseInt(value, &v) || v < lo || v > hi) {
      throw Error(std::string(what) + " must be a whole number from " + std::to_string(lo) +
                  " to " + std::to_string(hi));
    }
    return v;
  }

  // Takes the value by copy because commas are turned into blanks before splitting: "0.5,1"
  // becomes the two words "0.5" and "1". In a setting a blank works as separator too, but in a
  // frame option it would already have split the word.
  void ParsePivot(std::string value, double* x, double* y) const {
    std::replace(value.begin(), value.end(), ',', ' ');
    std::vector<std::string> parts = bp::tools::SplitWords(value);
    if (parts.size() != 2 || !bp::tools::ParseDouble(parts[0], x) ||
        !bp::tools::ParseDouble(parts[1], y)) {
      throw Error("pivot must be two numbers 'X,Y' (0..1 from the top-left)");
    }
  }

  // Options after the frame name: duration=MS pivot=X,Y flipx flipy shift=DX,DY.
  struct FrameOptions {
    bool has_duration = false, has_pivot = false, flipx = false, flipy = false;
    int duration = 0, dx = 0, dy = 0;
    double px = 0, py = 0;
  };

  // Reads the words from index `first` on; a repeated option overrides the earlier one. The has_
  // flags let the caller tell a given value from a default.
  FrameOptions ParseFrameOptions(const std::vector<std::string>& words, size_t first,
                                 bool is_copy) {
    FrameOptions o;
    for (size_t i = first; i < words.size(); ++i) {
      const std::string& w = words[i];
      size_t eq = w.find('=');
      // Without '=' the whole word becomes the key, since substr accepts npos as length.
      // "duration=" has an empty value and "flipx=1" is not a bare flag, so both end in the
      // unknown-option error.
      std::string key = w.substr(0, eq);
      std::string val = eq == std::string::npos ? "" : w.substr(eq + 1);
      if (key == "duration" && !val.empty()) {
        o.has_duration = true;
        o.duration = IntIn(val, 1, 60000, "duration");
      } else if (key == "pivot" && !val.empty()) {
        o.has_pivot = true;
        ParsePivot(val, &o.px, &o.py);
      } else if (is_copy && key == "flipx" && eq == std::string::npos) {
        o.flipx = true;
      } else if (is_copy && key == "flipy" && eq == std::string::npos) {
        o.flipy = true;
      } else if (is_copy && key == "shift" && !val.empty()) {
        std::replace(val.begin(), val.end(), ',', ' ');
        std::vector<std::string> p = bp::tools::SplitWords(val);
        if (p.size() != 2 || !bp::tools::ParseInt(p[0], &o.dx) ||
            !bp::tools::ParseInt(p[1], &o.dy)) {
          throw Error("shift must be 'shift=DX,DY' in whole pixels");
        }
      } else {
        throw Error("unknown frame option '" + w + "'" +
                    (is_copy ? "" : " (flipx, flipy and shift only apply to copies)"));
      }
    }
    return o;
  }

  // Handles both header forms. A copy ("frame b = a flipx") is complete at once and is stored
  // here; a drawn frame goes into current_ and switches Run to collecting rows.
  void FrameHeader(const std::vector<std::string>& words) {
    if (words.size() < 2) throw Error("expected 'frame NAME [duration=MS] [pivot=X,Y]'");
    const std::string& name = words[1];
    if (!ValidName(name)) {
      throw Error("frame name '" + name + "' must be letters, digits, '_' or '-'");
    }
    // FindFrame sees only stored frames. That is enough, because Run closes the previous grid
    // before it passes a header on.
    if (FindFrame(name) >= 0) throw Error("frame '" + name + "' is defined twice");
    if (src_.palette.entries.empty()) {
      throw Error("missing palette: add a 'palette: FILE' line before the first frame");
    }
    Frame f;
    f.name = name;
    f.line = line_no_;
    if (words.size() >= 3 && words[2] == "=") {
      if (words.size() < 4) throw Error("expected 'frame NAME = OTHER [options]'");
      int other = FindFrame(words[3]);
      if (other < 0) throw Error("unknown frame '" + words[3] + "' (copy a frame defined above)");
      FrameOptions o = ParseFrameOptions(words, 4, true);
      // This reference points into src_.frames, so it must not be used after the push_back below,
      // which may move the elements.
      const Frame& base = src_.frames[static_cast<size_t>(other)];
      f.rows = Transform(base.rows, o);
      f.duration_ms = o.has_duration ? o.duration : base.duration_ms;
      // A flip mirrors an inherited pivot, so 0.25 becomes 0.75 and stays on the same part of the
      // picture. An explicit pivot is taken as written, and a shift does not move it.
      f.pivot_x = o.has_pivot ? o.px : (o.flipx ? 1.0 - base.pivot_x : base.pivot_x);
      f.pivot_y = o.has_pivot ? o.py : (o.flipy ? 1.0 - base.pivot_y : base.pivot_y);
      src_.frames.push_back(std::move(f));
      return;
    }
    FrameOptions o = ParseFrameOptions(words, 2, false);
    f.duration_ms = o.has_duration ? o.duration : default_duration_;
    f.pivot_x = o.has_pivot ? o.px : default_pivot_x_;
    f.pivot_y = o.has_pivot ? o.py : default_pivot_y_;
    current_ = std::move(f);
    in_grid_ = true;
  }

  // Flips first, then shifts. Pixels pushed over the edge are lost and uncovered ones stay '.':
  // "abcd" with flipx and shift=1,0 becomes ".dcb". Stored frames have exactly frame_height rows
  // of frame_width keys, which keeps the source indices in range.
  std::vector<std::string> Transform(const std::vector<std::string>& rows,
                                     const FrameOptions& o) const {
    int w = src_.frame_width, h = src_.frame_height;
    std::vector<std::string> out(static_cast<size_t>(h), std::string(static_cast<size_t>(w), '.'));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        int sx = o.flipx ? w - 1 - x : x;
        int sy = o.flipy ? h - 1 - y : y;
        int tx = x + o.dx, ty = y + o.dy;
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        out[static_cast<size_t>(ty)][static_cast<size_t>(tx)] =
            rows[static_cast<size_t>(sy)][static_cast<size_t>(sx)];
      }
    }
    return out;
  }

  void AddRow(std::string_view row) {
    // Without a 'size:' line the first row drawn fixes the width for all frames.
    if (src_.frame_width == 0) src_.frame_width = static_cast<int>(row.size());
    if (static_cast<int>(row.size()) != src_.frame_width) {
      throw Error("row of frame '" + current_.name + "' is " + std::to_string(row.size()) +
                  " pixels wide; frames are " + std::to_string(src_.frame_width) +
                  " wide (ragged rows)");
    }
    if (src_.frame_width > kMaxFrameSide) {
      throw Error("frames wider than " + std::to_string(kMaxFrameSide) + " pixels");
    }
    // While the height is still unknown no limit applies here; FinishGrid checks the first frame's
    // row count instead.
    if (src_.frame_height > 0 && static_cast<int>(current_.rows.size()) >= src_.frame_height) {
      throw Error("frame '" + current_.name + "' has more than " +
                  std::to_string(src_.frame_height) + " rows");
    }
    for (size_t i = 0; i < row.size(); ++i) {
      char c = row[i];
      // Checking against the palette now means that colours defined further down do not count for
      // this row.
      if (c != '.' && !src_.palette.Find(c)) {
        throw Error("unknown colour '" + bp::tools::Printable(std::string_view(&c, 1)) +
                    "' at column " + std::to_string(i + 1) + " of frame '" + current_.name + "'");
      }
    }
    current_.rows.emplace_back(row);
  }

  // Stores the collected frame once its row count is right. Without a 'size:' line the first drawn
  // frame sets the height for the rest.
  void FinishGrid() {
    in_grid_ = false;
    int rows = static_cast<int>(current_.rows.size());
    if (rows == 0) {
      // Point the message at the frame header rather than at the line that ended the grid.
      line_no_ = current_.line;
      throw Error("frame '" + current_.name + "' has no rows");
    }
    if (src_.frame_height == 0) {
      if (rows > kMaxFrameSide) throw Error("frames taller than 1024 pixels");
      src_.frame_height = rows;
    }
    if (rows != src_.frame_height) {
      line_no_ = current_.line;
      throw Error("frame '" + current_.name + "' has " + std::to_string(rows) +
                  " rows; frames are " + std::to_string(src_.frame_width) + "x" +
                  std::to_string(src_.frame_height));
    }
    src_.frames.push_back(std::move(current_));
    // A moved-from frame has unspecified contents, so start again from a known empty one.
    current_ = Frame{};
  }

  void TagLine(const std::vector<std::string>& words) {
    if (words.size() < 3 || words.size() > 5) {
      throw Error("expected 'tag NAME FIRST [LAST] [forward|reverse|pingpong]'");
    }
    PendingTag t{words[1], words[2], words[2], Direction::kForward, line_no_};
    if (!ValidName(t.name)) throw Error("tag name must be letters, digits, '_' or '-'");
    size_t next = 3;
    // The fourth word is the last frame unless it is a direction. "tag hit h1 reverse" covers h1
    // alone, while "tag walk w1 w4 pingpong" sets last to w4 and reads the direction from word
    // index 4.
    if (words.size() > 3 && words[3] != "forward" && words[3] != "reverse" &&
        words[3] != "pingpong") {
      t.last = words[3];
      next = 4;
    }
    if (next < words.size()) {
      const std::string& d = words[next];
      if (d == "forward") {
        t.direction = Direction::kForward;
      } else if (d == "reverse") {
        t.direction = Direction::kReverse;
      } else if (d == "pingpong") {
        t.direction = Direction::kPingPong;
      } else {
        throw Error("direction must be forward, reverse or pingpong, not '" + d + "'");
      }
      // Catches words after the direction, as in "tag walk w1 reverse w4".
      if (next + 1 != words.size()) throw Error("too many words in tag line");
    }
    for (const PendingTag& p : pending_tags_) {
      if (p.name == t.name) throw Error("tag '" + t.name + "' is defined twice");
    }
    pending_tags_.push_back(t);
  }

  // Needs the complete frame list. Indices follow the order in which frames were defined, copies
  // included, and each stored tag has from <= to.
  void ResolveTags() {
    for (const PendingTag& p : pending_tags_) {
      line_no_ = p.line;
      int from = FindFrame(p.first);
      int to = FindFrame(p.last);
      if (from < 0) throw Error("tag '" + p.name + "': unknown frame '" + p.first + "'");
      if (to < 0) throw Error("tag '" + p.name + "': unknown frame '" + p.last + "'");
      if (to < from)
        throw Error("tag '" + p.name + "': '" + p.last + "' comes before '" + p.first + "'");
      src_.tags.push_back(Tag{p.name, from, to, p.direction});
    }
  }

  // Returns the index in src_.frames, or -1. The frame still being drawn is not found.
  int FindFrame(const std::string& name) const {
    for (size_t i = 0; i < src_.frames.size(); ++i) {
      if (src_.frames[i].name == name) return static_cast<int>(i);
    }
    return -1;
  }

  std::vector<std::string> lines_;
  std::string file_;
  const bp::tools::FileReader& reader_;
  Source src_;
  int line_no_ = 0;
  bool in_grid_ = false;
  Frame current_;
  // Used by drawn frames without their own option; copies inherit from their base frame instead.
  int default_duration_ = 100;
  double default_pivot_x_ = 0.5;
  double default_pivot_y_ = 0.5;
  std::vector<PendingTag> pending_tags_;
};

}  // namespace

// Returns null for an unknown key. The pointer stays valid while further colours are added, since
// std::map does not move its elements.
const Rgba* Palette::Find(char key) const {
  auto it = by_key.find(key);
  return it == by_key.end() ? nullptr : &it->second;
}

void ParsePalette(std::string_view text, const std::string& file, Palette* into) {
  std::vector<std::string> lines = bp::tools::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string_view t = bp::tools::Trim(lines[i]);
    if (t.empty() || t[0] == '#') continue;
    AddPaletteLine(t, file, static_cast<int>(i) + 1, into);
  }
  if (into->entries.empty()) throw SourceError(file, 0, "palette has no colours");
}

Source ParseSource(std::string_view text, const std::string& file,
                   const bp::tools::FileReader& reader) {
  return Parser(text, file, reader).Run();
}

// Included palettes are read from disk the same way, with `path` as the base for their relative
// names.
Source LoadSource(const std::string& path) {
  std::string text = bp::tools::ReadFileOrThrow(path);
  bp::tools::FileReader reader = [](const std::string& p) { return bp::tools::ReadFileOrThrow(p); };
  return ParseSource(text, path, reader);
}

// Gives the same words that TagLine accepts, as string literals the caller must not free. The last
// return covers values outside the enum.
const char* DirectionName(Direction d) {
  switch (d) {
    case Direction::kForward:
      return "forward";
    case Direction::kReverse:
      return "reverse";
    case Direction::kPingPong:
      return "pingpong";
  }
  return "forward";
}

}  // namespace bp::pixelart
