/*
 * Turns device events into per-frame key, pointer and touch state. The feeding functions only
 * append to a queue; BeginFrame clears last frame's edges, finishes releases put off from that
 * frame, then applies the queue in order, so readers see a state that holds still between two
 * BeginFrame calls unless Reset is called. Controller buttons and axes are translated through the
 * mapping into key codes and share the keyboard's held, pressed and released sets. State and
 * mapping are looked up through the engine in use on each call.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/engine.h"

namespace engine::input {

namespace {
// Several devices may hold one key code at once (the Left key, the d-pad and the stick): each
// holder owns one bit, and the code is held while any bit is set.
constexpr uint64_t kKeyboardBit = 1;
constexpr uint64_t ButtonBit(int b) {
  return uint64_t{1} << (1 + b);
}
// Axis bits follow the keyboard bit and the 21 button bits, two per axis. Left X pushed positive
// gives 1 + 21 + 0 + 1, bit 23, while d-pad left owns bit 14, so both can hold an arrow key
// without clashing.
constexpr uint64_t AxisBit(int axis, bool positive) {
  return uint64_t{1} << (1 + kPadButtonCount + axis * 2 + (positive ? 1 : 0));
}
static_assert(1 + kPadButtonCount + kPadAxisCount * 2 <= 64);

// One queued input. `code` is a key code, touch id, button number or axis number depending on
// `type`.
struct Event {
  enum Type { Key, MouseDown, MouseUp, MouseMove, Touch, PadButton, PadAxis, ReleaseAll } type;
  int code = 0;
  bool down = false;
  TouchPhase phase = TouchPhase::Began;
  Vec2 pos;
  float value = 0;
};

struct State {
  std::vector<Event> queue;
  std::unordered_map<int, uint64_t> holders;  // key code -> holder bits
  // `held` lasts across frames; `pressed` and `released` are edges that BeginFrame empties.
  std::unordered_set<int> held, pressed, released;
  std::vector<int> releaseNextFrame;    // tapped within one frame
  // 0 means the button is up and -1 that it is down but unmapped; axisCode uses the same values.
  int padCode[kPadButtonCount] = {};    // the code each held button drives
  int axisCode[kPadAxisCount][2] = {};  // the code each held axis direction drives
  float axisValue[kPadAxisCount] = {};
  int padButtonsHeld = 0;
  bool mouseHeld = false;
  bool mousePressed = false;
  bool mouseReleased = false;
  bool mouseReleaseNextFrame = false;
  bool pointerPressed = false;
  Vec2 pointer;
  Vec2 mouse;
  std::vector<Touch> touches;
  std::vector<int> endNextFrame;
  InputDevice lastDevice = InputDevice::None;
  int keyboardDown = kKeyNone;
};

// The input state and the controller mapping belong to the engine in use.
struct InputService {
  State state;
  ControllerMapping mapping = ControllerMapping::Default();
};

State& S() {
  return Engine::CurrentService<InputService>().state;
}

ControllerMapping& Mapping() {
  return Engine::CurrentService<InputService>().mapping;
}

// Only the first holder of a code produces a press; a second device just adds its bit. Pressing
// again also cancels a release that was put off, so press, release, press within one frame leaves
// the key held.
void Hold(State& s, int code, uint64_t bit) {
  if (code == kKeyNone) return;
  s.holders[code] |= bit;
  if (s.held.insert(code).second) s.pressed.insert(code);
  auto it = std::find(s.releaseNextFrame.begin(), s.releaseNextFrame.end(), code);
  if (it != s.releaseNextFrame.end()) s.releaseNextFrame.erase(it);
}

// Ignores a release from a holder that does not own its bit, such as a key-up without a key-down.
// The code is released only when its last bit goes.
void Unhold(State& s, int code, uint64_t bit) {
  auto h = s.holders.find(code);
  if (code == kKeyNone || h == s.holders.end() || !(h->second & bit)) return;
  h->second &= ~bit;
  if (h->second) return;
  s.holders.erase(h);
  if (s.pressed.count(code)) {
    // Pressed and released within this frame: keep the press, release next frame.
    s.releaseNextFrame.push_back(code);
  } else if (s.held.erase(code)) {
    s.released.insert(code);
  }
}

// Each direction engages and lets go separately, so one jump from -1 to 1 releases the negative
// code and presses the positive one. With a dead zone of 0.35, 0.4 engages, 0.3 keeps holding and
// 0.27 lets go. Capping the threshold at 0.99 lets a full push still engage.
void ApplyAxis(State& s, int axis, float v) {
  const ControllerMapping& m = Mapping();
  s.axisValue[axis] = v;
  // A little hysteresis so that a stick resting on the dead zone's edge does not chatter.
  float press = std::clamp(m.deadZone, 0.0f, 0.99f);
  float keep = press * 0.8f;
  for (int dir = 0; dir < 2; ++dir) {
    bool positive = dir == 1;
    float along = positive ? v : -v;
    int& code = s.axisCode[axis][dir];
    if (code == kKeyNone && along > press) {
      s.lastDevice = InputDevice::Controller;
      code = positive ? m.axisPositive[axis] : m.axisNegative[axis];
      Hold(s, code, AxisBit(axis, positive));
      if (code == kKeyNone) code = -1;  // unmapped but engaged
    } else if (code != kKeyNone && along <= keep) {
      // Releases the code stored at engagement, not the mapping's current one, which may have
      // changed meanwhile.
      if (code > 0) Unhold(s, code, AxisBit(axis, positive));
      code = kKeyNone;
    }
  }
}

void ApplyButton(State& s, int b, bool down) {
  int& code = s.padCode[b];
  if (down && code == kKeyNone) {
    s.lastDevice = InputDevice::Controller;
    code = Mapping().buttons[b];
    // Counts unmapped buttons too, which is how AnyKey notices a button that drives no key.
    ++s.padButtonsHeld;
    Hold(s, code, ButtonBit(b));
    if (code == kKeyNone) code = -1;
  } else if (!down && code != kKeyNone) {
    --s.padButtonsHeld;
    if (code > 0) Unhold(s, code, ButtonBit(b));
    code = kKeyNone;
  }
}

// Controller inputs go first so that their stored codes and the button count return to zero along
// with the holder bits.
void ApplyReleaseAll(State& s) {
  for (int b = 0; b < kPadButtonCount; ++b) ApplyButton(s, b, false);
  for (int a = 0; a < kPadAxisCount; ++a) ApplyAxis(s, a, 0);
  // Unhold erases from `holders`, so the codes are copied before the loop that releases them.
  std::vector<int> codes;
  for (auto& [code, bits] : s.holders) codes.push_back(code);
  for (int code : codes) Unhold(s, code, ~uint64_t{0});
  if (s.mouseHeld) {
    if (s.mousePressed)
      s.mouseReleaseNextFrame = true;
    else {
      s.mouseHeld = false;
      s.mouseReleased = true;
    }
  }
  for (auto& t : s.touches) {
    if (t.phase == TouchPhase::Began)
      s.endNextFrame.push_back(t.id);
    else
      t.phase = TouchPhase::Ended;
  }
}

// The oldest touch in the list is the primary one, and only it moves the pointer. Events for an id
// that never began are dropped.
void ApplyTouch(State& s, const Event& e) {
  auto it = std::find_if(s.touches.begin(), s.touches.end(),
                         [&](const Touch& t) { return t.id == e.code; });
  if (e.phase == TouchPhase::Began) {
    s.lastDevice = InputDevice::Touch;
    if (it == s.touches.end()) {
      s.touches.push_back({e.code, e.pos, TouchPhase::Began});
    } else {
      it->position = e.pos;
      it->phase = TouchPhase::Began;
      // The finger is down again, so an end still waiting from an earlier tap must not cut the new
      // touch short.
      s.endNextFrame.erase(std::remove(s.endNextFrame.begin(), s.endNextFrame.end(), e.code),
                           s.endNextFrame.end());
    }
    if (s.touches.front().id == e.code) {
      s.pointerPressed = true;
      s.pointer = e.pos;
    }
    return;
  }
  if (it == s.touches.end()) return;
  if (!e.down) it->position = e.pos;  // `down` marks an end at the last position
  if (it->phase == TouchPhase::Began) {
    // A touch keeps its Began phase for the frame it began in; a quick tap ends next frame.
    if (e.phase == TouchPhase::Ended) s.endNextFrame.push_back(e.code);
  } else {
    it->phase = e.phase;
  }
  if (it == s.touches.begin()) s.pointer = it->position;
}
}  // namespace

bool GetKey(int code) {
  return S().held.count(code) > 0;
}
bool GetKeyDown(int code) {
  return S().pressed.count(code) > 0;
}
bool GetKeyUp(int code) {
  return S().released.count(code) > 0;
}
bool AnyKey() {
  const State& s = S();
  // A touch that has just ended still counts here until the next BeginFrame removes it, unlike in
  // PointerHeld.
  return !s.held.empty() || s.mouseHeld || !s.touches.empty() || s.padButtonsHeld > 0;
}
InputDevice LastDevice() {
  return S().lastDevice;
}
int KeyboardKeyDown() {
  return S().keyboardDown;
}
bool PointerDown() {
  return S().pointerPressed;
}
bool PointerHeld() {
  if (S().mouseHeld) return true;
  for (auto& t : S().touches)
    if (t.phase != TouchPhase::Ended) return true;
  return false;
}
Vec2 PointerPosition() {
  return S().pointer;
}
// The reference is to the live list, whose contents change at the next BeginFrame.
const std::vector<Touch>& Touches() {
  return S().touches;
}
bool MouseHeld() {
  return S().mouseHeld;
}
bool MouseDown() {
  return S().mousePressed;
}
bool MouseUp() {
  return S().mouseReleased;
}
Vec2 MousePosition() {
  return S().mouse;
}

void KeyEvent(int code, bool down) {
  S().queue.push_back({Event::Key, code, down, {}, {}, 0});
}
void MouseButton(bool down, Vec2 position) {
  S().queue.push_back({down ? Event::MouseDown : Event::MouseUp, 0, down, {}, position, 0});
}
void MouseMove(Vec2 position) {
  S().queue.push_back({Event::MouseMove, 0, false, {}, position, 0});
}
void TouchEvent(int id, TouchPhase phase, Vec2 position) {
  S().queue.push_back({Event::Touch, id, false, phase, position, 0});
}
void TouchEnd(int id) {
  S().queue.push_back({Event::Touch, id, true, TouchPhase::Ended, {}, 0});
}
void ControllerButton(int button, bool down) {
  if (button < 0 || button >= kPadButtonCount) return;
  S().queue.push_back({Event::PadButton, button, down, {}, {}, 0});
}
void ControllerAxis(int axis, float value) {
  // A NaN would pass through the clamp and fail both threshold comparisons, so non-finite values
  // are dropped here.
  if (axis < 0 || axis >= kPadAxisCount || !std::isfinite(value)) return;
  S().queue.push_back({Event::PadAxis, axis, false, {}, {}, std::clamp(value, -1.0f, 1.0f)});
}
void ReleaseAll() {
  S().queue.push_back({Event::ReleaseAll, 0, false, {}, {}, 0});
}

void BeginFrame() {
  State& s = S();
  s.pressed.clear();
  s.released.clear();
  s.pointerPressed = false;
  s.mousePressed = false;
  s.mouseReleased = false;
  s.keyboardDown = kKeyNone;
  for (int code : s.releaseNextFrame) {
    // The code gained a holder again after its release was put off, so it stays held.
    if (s.holders.count(code)) continue;
    s.held.erase(code);
    s.released.insert(code);
  }
  s.releaseNextFrame.clear();
  if (s.mouseReleaseNextFrame) {
    s.mouseReleaseNextFrame = false;
    s.mouseHeld = false;
    s.mouseReleased = true;
  }
  // Touches that ended last frame go; the rest become stationary until they move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                  s.touches.end());
  for (auto& t : s.touches) t.phase = TouchPhase::Stationary;
  // Runs after ended touches are removed and the rest made stationary, so a put-off end stays
  // visible for one whole frame: a quick tap reads Began, then Ended, then is gone.
  for (int id : s.endNextFrame)
    for (auto& t : s.touches)
      if (t.id == id) t.phase = TouchPhase::Ended;
  s.endNextFrame.clear();

  for (const Event& e : s.queue) {
    switch (e.type) {
      case Event::Key:
        if (e.down) {
          auto held = s.holders.find(e.code);
          // Must be tested before Hold sets the keyboard bit. Key repeats find the bit already set
          // and do not count as a new press, while a key that only a controller holds still does.
          if (e.code != kKeyNone && (held == s.holders.end() || !(held->second & kKeyboardBit))) {
            s.lastDevice = InputDevice::Keyboard;
            s.keyboardDown = e.code;
          }
          Hold(s, e.code, kKeyboardBit);
        } else {
          Unhold(s, e.code, kKeyboardBit);
        }
        break;
      case Event::MouseDown:
        s.lastDevice = InputDevice::Mouse;
        s.mouse = s.pointer = e.pos;
        // Pressing again cancels a put-off release, so a double click within one frame reads as a
        // single press that stays held.
        s.mouseReleaseNextFrame = false;
        if (!s.mouseHeld) s.mousePressed = s.pointerPressed = true;
        s.mouseHeld = true;
        break;
      case Event::MouseUp:
        s.mouse = s.pointer = e.pos;
        if (!s.mouseHeld) break;
        if (s.mousePressed) {
          s.mouseReleaseNextFrame = true;
        } else {
          s.mouseHeld = false;
          s.mouseReleased = true;
        }
        break;
      case Event::MouseMove:
        s.mouse = s.pointer = e.pos;
        break;
      case Event::Touch:
        ApplyTouch(s, e);
        break;
      case Event::PadButton:
        ApplyButton(s, e.code, e.down);
        break;
      case Event::PadAxis:
        ApplyAxis(s, e.code, e.value);
        break;
      case Event::ReleaseAll:
        ApplyReleaseAll(s);
        break;
    }
  }
  s.queue.clear();
}

// Also forgets which controller inputs are engaged, so the later release of a button held across
// the reset does nothing. The mapping lives outside State and survives.
void Reset() {
  S() = State();
}

// Queued controller events are translated when BeginFrame applies them, so those already waiting
// use the new mapping.
void SetControllerMapping(const ControllerMapping& m) {
  // Inputs held under the old mapping keep driving the code they pressed until released.
  Mapping() = m;
}
const ControllerMapping& GetControllerMapping() {
  return Mapping();
}

}  // namespace engine::input

namespace engine {

// Entries not set here stay 0, so the right stick, triggers and shoulder buttons drive no key. The
// d-pad and left stick share the arrow codes, and an arrow stays held until both let go.
ControllerMapping ControllerMapping::Default() {
  ControllerMapping m;
  m.buttons[kPadA] = kKeySpace;
  m.buttons[kPadX] = kKeyK;
  m.buttons[kPadB] = kKeyL;
  m.buttons[kPadY] = kKeyC;
  m.buttons[kPadStart] = kKeyEscape;
  m.buttons[kPadDpadUp] = kKeyUpArrow;
  m.buttons[kPadDpadDown] = kKeyDownArrow;
  m.buttons[kPadDpadLeft] = kKeyLeftArrow;
  m.buttons[kPadDpadRight] = kKeyRightArrow;
  m.axisNegative[kPadLeftX] = kKeyLeftArrow;
  m.axisPositive[kPadLeftX] = kKeyRightArrow;
  m.axisNegative[kPadLeftY] = kKeyUpArrow;
  m.axisPositive[kPadLeftY] = kKeyDownArrow;
  return m;
}

// The callback captures nothing: BeginFrame finds its state through the engine in use, not through
// the `engine` passed here.
int InstallInput(Engine& engine) {
  return engine.AddSystem(Phase::FrameStart, [] { input::BeginFrame(); });
}

}  // namespace engine
