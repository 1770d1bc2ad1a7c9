// Input state kept by the engine from the events the backend feeds it: keys by code, the
// primary pointer, every touch, and game controllers mapped onto keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace engine {

class Engine;

// Key codes as the content writes them (a common numbering: letters and digits are their
// ASCII codes; arrows 273–276).
enum KeyCode : int {
  kKeyNone = 0,
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyA = 97,
  kKeyC = 99,
  kKeyD = 100,
  kKeyK = 107,
  kKeyL = 108,
  kKeyS = 115,
  kKeyW = 119,
  kKeyUpArrow = 273,
  kKeyDownArrow = 274,
  kKeyRightArrow = 275,
  kKeyLeftArrow = 276,
  kKeyF11 = 292,
  kKeyF12 = 293,
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The kind of device that last went down (a key, a mouse button, a finger, a controller button
// or a stick or trigger pushed past the dead zone).
enum class InputDevice { None, Keyboard, Mouse, Touch, Controller };

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::Began;
};

// Game controller buttons and axes, numbered as SDL_GameControllerButton / SDL_GameControllerAxis
// so that a backend can pass SDL's values straight through.
enum ControllerButtonId : int {
  kPadA = 0,  // south
  kPadB = 1,  // east
  kPadX = 2,  // west
  kPadY = 3,  // north
  kPadBack = 4,
  kPadGuide = 5,
  kPadStart = 6,
  kPadLeftStick = 7,
  kPadRightStick = 8,
  kPadLeftShoulder = 9,
  kPadRightShoulder = 10,
  kPadDpadUp = 11,
  kPadDpadDown = 12,
  kPadDpadLeft = 13,
  kPadDpadRight = 14,
  kPadButtonCount = 21,
};
enum ControllerAxisId : int {
  kPadLeftX = 0,
  kPadLeftY = 1,  // positive is down, as SDL reports it
  kPadRightX = 2,
  kPadRightY = 3,
  kPadTriggerLeft = 4,
  kPadTriggerRight = 5,
  kPadAxisCount = 6,
};

// Which key codes the controller drives. Defaults: left stick and d-pad to the arrows, south to
// Space, west to K, east to L, north to C, start to Escape; dead zone 0.35.
struct ControllerMapping {
  int buttons[kPadButtonCount] = {};     // key code per button (0: unmapped)
  int axisNegative[kPadAxisCount] = {};  // key code held while the axis is below -deadZone
  int axisPositive[kPadAxisCount] = {};  // key code held while the axis is above +deadZone
  float deadZone = 0.35f;                // 0..1 of the axis range
  static ControllerMapping Default();
};

namespace input {
// --- reading (game code; valid after the frame's BeginFrame) ---
bool GetKey(int code);      // held (by the keyboard or a mapped controller input)
bool GetKeyDown(int code);  // pressed this frame
bool GetKeyUp(int code);    // released this frame
bool AnyKey();              // any key, mouse button, touch or controller button held
InputDevice LastDevice();   // the device that last went down (None until one has)
// The key code the keyboard itself pressed this frame (the last one when several went down),
// kKeyNone when none did; keys driven by a controller do not count.
int KeyboardKeyDown();
bool PointerDown();  // primary pointer (mouse or first touch) pressed this frame
bool PointerHeld();
Vec2 PointerPosition();  // screen pixels
const std::vector<Touch>& Touches();
// The mouse button alone (the UI treats the mouse as one more pointer).
bool MouseHeld();
bool MouseDown();      // pressed this frame
bool MouseUp();        // released this frame
Vec2 MousePosition();  // screen pixels, origin top-left

// --- feeding (backends, scripted input; any time, applied at the next BeginFrame) ---
void KeyEvent(int code, bool down);
void MouseButton(bool down, Vec2 position);
void MouseMove(Vec2 position);
// A touch by id; the position of the Ended event is where the finger lifted (a button clicks
// only when the lift is over it).
void TouchEvent(int id, TouchPhase phase, Vec2 position);
// Ends a touch where it last was (for sources that report no position on lift).
void TouchEnd(int id);
// A controller button by SDL_GameControllerButton number; unknown numbers are ignored.
void ControllerButton(int button, bool down);
// A controller axis by SDL_GameControllerAxis number, value in -1..1 (SDL's raw value / 32767).
void ControllerAxis(int axis, float value);
// Releases everything held (focus loss, controller unplugged) at the next BeginFrame.
void ReleaseAll();
// Applies the events queued since the last call; the engine calls it at the start of a frame.
// A press and release within one frame count as a press this frame and a release the next
// (keys, the mouse button and touches alike).
void BeginFrame();
// Clears all state and queued events (the controller mapping is kept).
void Reset();

// --- controller mapping ---
void SetControllerMapping(const ControllerMapping& m);
const ControllerMapping& GetControllerMapping();
// Applies the project settings' "input" section: {"deadZone": 0.35, "buttons": {"a": "Space",
// ...}, "axes": {"leftx": ["Left", "Right"], ...}} with SDL's button and axis names and key
// names or codes. Unknown names and bad values are appended to `errors`; the rest is applied.
void ConfigureController(const nlohmann::json& section, std::vector<std::string>& errors);

// --- key names ---
// The key code of a control name as scripts and settings write it ("Left", "Space", "K",
// "Escape", single letters and digits, "F11"), or kKeyNone.
int KeyCodeByName(std::string_view name);
// A readable name of a key code ("Left", "Space", "K"), or the number as text.
std::string KeyName(int code);
// Translates an SDL_Keycode (SDLK_*) to our key code, or kKeyNone for keys we do not use.
int KeyCodeFromSdlKeycode(int32_t sdlKey);
}  // namespace input

// Adds input::BeginFrame to the engine's frame start; call once per engine, before InstallUi.
// Returns the system id.
int InstallInput(Engine& engine);

}  // namespace engine
