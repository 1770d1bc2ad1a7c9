/*
 * Turns a text script into input events ordered by frame, replays them, and writes events back as
 * text in the same form. ScriptPlayer::Feed needs the frame order that ParseInputScript
 * establishes: it walks forward with a single index and gives each due event to ApplyScriptEvent,
 * which calls the engine's input functions. Positions stay fractions of the screen until they are
 * applied, so a script does not depend on the resolution.
 */
#include "platform/headless/input_script.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/format.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"

namespace platform {

namespace {
using Action = ScriptEvent::Action;

struct ActionName {
  const char* name;
  Action action;
};
// Shared by the parser and FormatScriptEvent, so a name is written exactly as it is read. A new
// action needs an entry here and a case in the parsing and applying switches.
constexpr ActionName kActions[] = {
    {"press", Action::Press},          {"release", Action::Release},
    {"touch-down", Action::TouchDown}, {"touch-move", Action::TouchMove},
    {"touch-up", Action::TouchUp},     {"click", Action::Click},
    {"mouse-down", Action::MouseDown}, {"mouse-up", Action::MouseUp},
    {"mouse-move", Action::MouseMove},
};

bool ParseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(s.c_str(), &end, 10);
  // A leftover character ("12x"), an overflow reported through errno, or a value outside
  // 0..100000000 fails and leaves `out` untouched; the upper limit also keeps the cast to int
  // lossless.
  if (*end || errno || v < 0 || v > 100000000) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseUnit(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const float v = std::strtof(s.c_str(), &end);
  // NaN compares false with both limits and would slip through the range test, hence the separate
  // finite check.
  if (*end || !std::isfinite(v) || v < 0 || v > 1) return false;
  out = v;
  return true;
}

// A word of the script as an error quotes it: at most 32 characters, and every byte that is
// not printable ASCII written as \xNN, so that a binary file cannot garble the terminal.
std::string Quote(const std::string& word) {
  constexpr size_t kMax = 32;
  std::string out = "\"";
  for (size_t i = 0; i < word.size() && i < kMax; ++i) {
    // Unsigned, because a negative char would give a negative index into the hex digits. Byte 0xEF
    // becomes \xef: 0xEF >> 4 is 14 and 0xEF & 15 is 15.
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  out += '"';
  if (word.size() > kMax) out += " (" + std::to_string(word.size()) + " characters)";
  return out;
}

// Uses the screen size at the time of the call: (0.5, 0.25) on a 1280 by 720 screen becomes (640,
// 180).
engine::Vec2 ToScreen(float x, float y) {
  return {x * engine::Screen::Width(), y * engine::Screen::Height()};
}
}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string* error) {
  out.clear();
  // Editors on some systems start a UTF-8 file with a byte-order mark.
  const std::string_view bom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
  std::string raw;
  int lineNo = 0;
  // Also empties the output, so a caller gets the whole script or nothing, never the lines before
  // the error.
  auto fail = [&](const std::string& why) {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
    out.clear();
    return false;
  };
  while (std::getline(in, raw)) {
    // Blank and comment lines count too, so the number in an error matches the one an editor
    // shows.
    ++lineNo;
    const size_t hash = raw.find('#');
    if (hash != std::string::npos) raw.resize(hash);
    std::istringstream ls(raw);
    std::vector<std::string> words;
    // Extraction splits on whitespace, which includes the carriage return of CRLF line endings, so
    // none sticks to the last word.
    for (std::string w; ls >> w;) words.push_back(w);
    if (words.empty()) continue;
    ScriptEvent e;
    e.line = lineNo;
    if (!ParseInt(words[0], e.frame))
      return fail(Quote(words[0]) + " is not a frame number (0 or more)");
    if (words.size() < 2) return fail("an action must follow the frame number");
    const ActionName* an = nullptr;
    for (const auto& a : kActions)
      if (words[1] == a.name) an = &a;
    if (!an)
      return fail("unknown action " + Quote(words[1]) +
                  " (press, release, touch-down, touch-move, touch-up, click, mouse-down, "
                  "mouse-up, mouse-move)");
    e.action = an->action;
    const std::vector<std::string> args(words.begin() + 2, words.end());
    // Has to pass before args is indexed; surplus words are refused as well as missing ones.
    auto need = [&](size_t n, const char* form) {
      if (args.size() == n) return true;
      fail(std::string(an->name) + " takes " + form);
      return false;
    };
    switch (e.action) {
      case Action::Press:
      case Action::Release:
        if (!need(1, "a key name")) return false;
        e.key = engine::input::KeyCodeByName(args[0]);
        if (e.key == engine::kKeyNone)
          return fail("unknown key " + Quote(args[0]) +
                      " (Left, Right, Up, Down, Space, K, L, Escape, C)");
        break;
      case Action::TouchDown:
      case Action::TouchMove:
        if (!need(3, "ID X Y")) return false;
        if (!ParseInt(args[0], e.id)) return fail("touch id " + Quote(args[0]) + " is not a number");
        if (!ParseUnit(args[1], e.x) || !ParseUnit(args[2], e.y))
          return fail("X and Y must be numbers from 0 to 1");
        break;
      case Action::TouchUp:
        if (!need(1, "ID")) return false;
        if (!ParseInt(args[0], e.id)) return fail("touch id " + Quote(args[0]) + " is not a number");
        break;
      case Action::Click:
      case Action::MouseDown:
      case Action::MouseUp:
      case Action::MouseMove:
        if (!need(2, "X Y")) return false;
        if (!ParseUnit(args[0], e.x) || !ParseUnit(args[1], e.y))
          return fail("X and Y must be numbers from 0 to 1");
        break;
    }
    out.push_back(e);
  }
  // Stable, so events of one frame keep their written order: a press and a release both at frame
  // 10 must not swap.
  std::stable_sort(out.begin(), out.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& out, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    if (error) *error = path + ": cannot open the input script";
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  std::string why;
  if (!ParseInputScript(ss.str(), out, &why)) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return true;
}

// Puts the arguments in the order the parser expects; lifting touch 1 at frame 12 gives "12
// touch-up 1". The default case covers the click and mouse actions, which all take X Y.
std::string FormatScriptEvent(const ScriptEvent& e) {
  std::string s = std::to_string(e.frame) + " ";
  for (const auto& a : kActions)
    if (a.action == e.action) s += a.name;
  auto num = [](float v) { return engine::fmt::Str(v); };
  switch (e.action) {
    case Action::Press:
    case Action::Release:
      s += " " + engine::input::KeyName(e.key);
      break;
    case Action::TouchDown:
    case Action::TouchMove:
      s += " " + std::to_string(e.id) + " " + num(e.x) + " " + num(e.y);
      break;
    case Action::TouchUp:
      s += " " + std::to_string(e.id);
      break;
    default:
      s += " " + num(e.x) + " " + num(e.y);
      break;
  }
  return s;
}

void ApplyScriptEvent(const ScriptEvent& e) {
  namespace in = engine::input;
  const engine::Vec2 p = ToScreen(e.x, e.y);
  switch (e.action) {
    case Action::Press:
      in::KeyEvent(e.key, true);
      break;
    case Action::Release:
      in::KeyEvent(e.key, false);
      break;
    case Action::TouchDown:
      in::TouchEvent(e.id, engine::TouchPhase::Began, p);
      break;
    case Action::TouchMove:
      in::TouchEvent(e.id, engine::TouchPhase::Moved, p);
      break;
    case Action::TouchUp:
      in::TouchEnd(e.id);  // lifts where the finger last was, so a tap clicks
      break;
    case Action::Click:
      // The pointer is moved first so that it is already in place when the button goes down; press
      // and release then follow within the same call.
      in::MouseMove(p);
      in::MouseButton(true, p);
      in::MouseButton(false, p);
      break;
    case Action::MouseDown:
      in::MouseMove(p);
      in::MouseButton(true, p);
      break;
    case Action::MouseUp:
      in::MouseButton(false, p);
      break;
    case Action::MouseMove:
      in::MouseMove(p);
      break;
  }
}

void ScriptPlayer::Feed(int frame) {
  // The index only moves forward, so each event is applied once. With events at frames 3 and 5,
  // Feed(4) applies the first and leaves the second waiting.
  while (next_ < events_.size() && events_[next_].frame <= frame) {
    // Events of frames already run (a script starting late) are applied now rather than lost.
    ApplyScriptEvent(events_[next_]);
    ++next_;
  }
}

bool InputRecorder::Open(const std::string& path, std::string* error) {
  if (!file_.Open(path, error)) return false;
  // Starts with '#', so the parser skips it and a recording can be loaded as a script.
  file_.Write("# Brightpath input recording: FRAME ACTION ARG...\n");
  return true;
}

void InputRecorder::Record(const ScriptEvent& e) {
  // The newline matters because the parser takes one event per line.
  file_.Write(FormatScriptEvent(e) + "\n");
}

void InputRecorder::Flush() {
  file_.Flush();
}

bool InputRecorder::Close(std::string* error) {
  return file_.Commit(error);
}

}  // namespace platform
