#include "engine/input/input.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace engine::input {

namespace {
struct Event {
  enum Type { Key, MouseDown, MouseUp, MouseMove, Touch } type;
  int code = 0;
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  Vec2 pos;
};

struct State {
  std::vector<Event> queue;
  std::unordered_set<int> held, pressed, released;
  std::vector<int> releaseNextFrame;  // tapped within one frame
  bool mouseHeld = false;
  bool pointerPressed = false;
  Vec2 pointer;
  std::vector<Touch> touches;
  std::vector<int> endNextFrame;
};

State& S() {
  static State s;
  return s;
}
}  // namespace

bool GetKey(int code) { return S().held.count(code) > 0; }
bool GetKeyDown(int code) { return S().pressed.count(code) > 0; }
bool GetKeyUp(int code) { return S().released.count(code) > 0; }
bool AnyKey() { return !S().held.empty() || S().mouseHeld || !S().touches.empty(); }
bool PointerDown() { return S().pointerPressed; }
bool PointerHeld() {
  if (S().mouseHeld) return true;
  for (auto& t : S().touches)
    if (t.phase != TouchPhase::Ended) return true;
  return false;
}
Vec2 PointerPosition() { return S().pointer; }
const std::vector<Touch>& Touches() { return S().touches; }

void KeyEvent(int code, bool down) { S().queue.push_back({Event::Key, code, down, {}, {}}); }
void MouseButton(bool down, Vec2 position) {
  S().queue.push_back({down ? Event::MouseDown : Event::MouseUp, 0, down, {}, position});
}
void MouseMove(Vec2 position) { S().queue.push_back({Event::MouseMove, 0, false, {}, position}); }
void TouchEvent(int id, TouchPhase phase, Vec2 position) {
  S().queue.push_back({Event::Touch, id, false, phase, position});
}

void BeginFrame() {
  State& s = S();
  s.pressed.clear();
  s.released.clear();
  s.pointerPressed = false;
  for (int code : s.releaseNextFrame) {
    s.held.erase(code);
    s.released.insert(code);
  }
  s.releaseNextFrame.clear();
  // Touches that ended last frame go; the rest become stationary until they move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                  s.touches.end());
  for (auto& t : s.touches) t.phase = TouchPhase::Stationary;

  for (const Event& e : s.queue) {
    switch (e.type) {
      case Event::Key:
        if (e.down) {
          if (!s.held.count(e.code)) s.pressed.insert(e.code);
          s.held.insert(e.code);
        } else if (s.pressed.count(e.code)) {
          // Pressed and released within this frame: keep the press, release next frame.
          s.releaseNextFrame.push_back(e.code);
        } else if (s.held.erase(e.code)) {
          s.released.insert(e.code);
        }
        break;
      case Event::MouseDown:
        s.mouseHeld = true;
        s.pointerPressed = true;
        s.pointer = e.pos;
        break;
      case Event::MouseUp:
        s.mouseHeld = false;
        s.pointer = e.pos;
        break;
      case Event::MouseMove:
        s.pointer = e.pos;
        break;
      case Event::Touch: {
        auto it = std::find_if(s.touches.begin(), s.touches.end(),
                               [&](const Touch& t) { return t.id == e.code; });
        if (e.phase == TouchPhase::Began) {
          if (it == s.touches.end()) {
            s.touches.push_back({e.code, e.pos, TouchPhase::Began});
          } else {
            it->position = e.pos;
            it->phase = TouchPhase::Began;
          }
          if (s.touches.front().id == e.code || s.touches.size() == 1) {
            s.pointerPressed = true;
            s.pointer = e.pos;
          }
        } else if (it != s.touches.end()) {
          it->position = e.pos;
          // A touch that began this frame keeps its Began phase until the next frame.
          if (e.phase == TouchPhase::Ended || it->phase != TouchPhase::Began) it->phase = e.phase;
          if (it == s.touches.begin()) s.pointer = e.pos;
        }
        break;
      }
    }
  }
  s.queue.clear();
}

void Reset() { S() = State(); }

}  // namespace engine::input
