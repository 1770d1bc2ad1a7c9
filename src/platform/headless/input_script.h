// Scripted input: a text file of timed control events, replayed into the engine's input, and a
// recorder that writes live play in the same format.
//
// One event per line, `FRAME ACTION ARG...`, frames counted from 0, `#` starts a comment:
//   press KEY / release KEY        KEY: Left Right Up Down Space K L Escape C (or any key name
//                                  of engine/input/input.h)
//   touch-down ID X Y / touch-move ID X Y / touch-up ID     X, Y in 0..1 of the window
//   click X Y                      a mouse press and release at X, Y (0..1 of the window)
//   mouse-down X Y / mouse-up X Y / mouse-move X Y          the mouse alone (for recordings)
#pragma once

#include <string>
#include <vector>

#include "platform/headless/output_file.h"

namespace platform {

struct ScriptEvent {
  enum class Action {
    Press,
    Release,
    TouchDown,
    TouchMove,
    TouchUp,
    Click,
    MouseDown,
    MouseUp,
    MouseMove
  };
  int frame = 0;
  Action action = Action::Press;
  int key = 0;         // key code (press, release)
  int id = 0;          // touch id
  float x = 0, y = 0;  // 0..1 of the window
  int line = 0;        // line in the script (1-based)
};

// Parses a script; on a bad line returns false with `error` naming the line and the problem.
// Events come back ordered by frame (file order within a frame).
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& out, std::string* error);
// Reads and parses a script file; the error names the file.
bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& out, std::string* error);
// One line of the format (no newline).
std::string FormatScriptEvent(const ScriptEvent& e);

// Feeds the events of each frame into the engine's input, positions scaled to the screen size.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}
  // Feeds every event of `frame` (call before running that frame).
  void Feed(int frame);
  bool Done() const { return next_ >= events_.size(); }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

// Writes events as they happen, one line each, handed to the system per frame. The file appears
// under its name when Close() succeeds (see OutputFile).
class InputRecorder {
 public:
  bool Open(const std::string& path, std::string* error);
  void Record(const ScriptEvent& e);
  void Flush();
  // Completes the recording; false with `error` set when any line could not be written.
  bool Close(std::string* error);

 private:
  OutputFile file_;
};

// Feeds one event into the engine's input now.
void ApplyScriptEvent(const ScriptEvent& e);

}  // namespace platform
