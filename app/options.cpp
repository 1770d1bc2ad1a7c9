/*
 * Turns the command line into an Options value and holds the help text. ParseOptions walks the
 * arguments once, left to right, stores values as it reads them and stops at the first bad one;
 * numbers go through ParseInt, which checks their range, and window sizes through ParseSize. Rules
 * that span several options are checked after the walk, so the order of the options does not
 * matter to them. A failed parse can leave earlier options already stored.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdlib>

namespace app {

namespace {
// Accepts a decimal number only when the whole string is used up and the value lies in lo..hi,
// both ends included. `out` is written only on success, so "12a" or "" leaves it as it was.
bool ParseInt(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so a stale value would reject a good
  // number.
  errno = 0;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // On overflow strtoll returns the nearest limit of long long. For --seed, whose upper limit is
  // INT64_MAX, that would pass the range test, so errno has to be checked as well.
  if (*end || errno || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Splits at the first x or X: "1280x720" gives 1280 and 720, while "640x480x2" fails because
// "480x2" is not a number. Both sides must pass before w or h changes.
bool ParseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find_first_of("xX");
  if (x == std::string::npos) return false;
  long long a, b;
  if (!ParseInt(s.substr(0, x), 64, 16384, a) || !ParseInt(s.substr(x + 1), 64, 16384, b))
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

// The option names, defaults and limits are plain text here, so a change in ParseOptions or in the
// defaults of Options has to be repeated in it.
std::string HelpText() {
  return R"(Usage: brightpath [OPTION]...
Plays Brightpath. With no option it opens a window on the first scene of the content pack.

Content and start:
  --content DIR        content pack folder (default: content/ next to the binary, else the
                       source tree's content/)
  --scene NAME         start in this scene instead of the pack's first one
  --level N            play level N (opens the "Playing" scene when the pack has one)
  --data-dir DIR       folder of the preference store (default: the user's data folder;
                       headless runs without it keep the preferences in memory)
  --seed N             seed of the random numbers (default: 1 headless, the clock otherwise)

Window:
  --window WxH         window size in pixels (default 1280x720); the picture fills it at
                       the content's height, its width following the window's shape (also
                       headless, whose picture is otherwise 1280x720)
  --fullscreen         start in full screen (F11 switches; F12 saves a screenshot)
  --software           use the software renderer even where a GPU renderer exists

Automation:
  --headless           no window, no sound device; frames at a fixed 1/60 s
  --frames N           stop after N frames (required with --headless)
  --input FILE         replay a script of controls (format below)
  --record FILE        write the controls played live to FILE in the same format
  --screenshot FILE[@N]
                       save a PNG at the end, or after frame N (counted from 0); repeatable
  --dump-state FILE    write a JSON snapshot of the game at the end
  --dump-objects       add every scene object to the snapshot
  --log FILE           write the engine log to FILE (one line per message: level, then text)
  --frame-stats FILE   write the run's frame figures to FILE at its end (JSON: frames, fps and
                       the worst second, CPU per frame, peak memory, time to the first picture)
  --help               show this text

Input scripts: one event per line, "FRAME ACTION ARG...", frames counted from 0, '#' starts a
comment. Actions: press KEY, release KEY (Left Right Up Down Space K L Escape C);
touch-down ID X Y, touch-move ID X Y, touch-up ID (X, Y from 0 to 1 of the window);
click X Y; mouse-down X Y, mouse-up X Y, mouse-move X Y.

Exit status: 0 on success, 1 when the game cannot start (content, window), 2 for a bad option.
)";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so that the loop does not read it
    // as an option. A missing or empty argument fails and leaves `i` alone.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size() || args[i + 1].empty()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--content") {
      if (!value(o.contentDir)) return fail("--content needs a folder");
    } else if (a == "--scene") {
      if (!value(o.scene)) return fail("--scene needs a scene name");
    } else if (a == "--level") {
      if (!value(v) || !ParseInt(v, 1, 100000, n))
        return fail("--level needs a level number (1 or more)");
      o.level = static_cast<int>(n);
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, o.windowWidth, o.windowHeight))
        return fail("--window needs a size WxH, e.g. 1280x720 (64 to 16384 each)");
      o.windowGiven = true;
    } else if (a == "--fullscreen") {
      o.fullScreen = true;
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--seed") {
      // The lower limit of 0 keeps the cast to unsigned from wrapping.
      if (!value(v) || !ParseInt(v, 0, INT64_MAX, n))
        return fail("--seed needs a number (0 or more)");
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, 1, 100000000, n))
        return fail("--frames needs a frame count (1 or more)");
      o.frames = static_cast<int>(n);
    } else if (a == "--input") {
      if (!value(o.inputFile)) return fail("--input needs a script file");
    } else if (a == "--record") {
      if (!value(o.recordFile)) return fail("--record needs a file to write");
    } else if (a == "--screenshot") {
      if (!value(v)) return fail("--screenshot needs a file (FILE or FILE@FRAME)");
      Screenshot s{v, -1};
      const size_t at = v.rfind('@');
      if (at != std::string::npos) {
        if (!ParseInt(v.substr(at + 1), 0, 100000000, n))
          return fail("--screenshot " + v + ": the frame after @ must be a number (0 or more)");
        s = {v.substr(0, at), static_cast<int>(n)};
      }
      if (s.path.empty()) return fail("--screenshot " + v + ": the file name is missing");
      o.screenshots.push_back(s);
    } else if (a == "--dump-state") {
      if (!value(o.dumpStateFile)) return fail("--dump-state needs a file to write");
    } else if (a == "--dump-objects") {
      o.dumpObjects = true;
    } else if (a == "--log") {
      if (!value(o.logFile)) return fail("--log needs a file to write");
    } else if (a == "--frame-stats") {
      if (!value(o.frameStatsFile)) return fail("--frame-stats needs a file to write");
    } else {
      return fail("unknown option \"" + a + "\" (brightpath --help lists the options)");
    }
  }
  // Help skips the checks below, so "--headless --help" works without --frames; an unknown option
  // beside it still fails in the loop.
  if (o.help) return true;
  if (o.headless && !o.frames) return fail("--headless needs --frames N (when to stop)");
  if (o.dumpObjects && o.dumpStateFile.empty())
    return fail("--dump-objects needs --dump-state FILE");
  // Frames count from 0, so with --frames 10 the last one is 9 and "@10" is refused. Screenshots
  // for the end of the run carry -1 and pass.
  if (o.frames)
    for (const Screenshot& s : o.screenshots)
      if (s.frame >= *o.frames)
        return fail("--screenshot " + s.path + "@" + std::to_string(s.frame) +
                    ": the run stops after frame " + std::to_string(*o.frames - 1));
  return true;
}

}  // namespace app
