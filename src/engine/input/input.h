// Input state kept by the engine from the events the backend feeds it: keys by code, the
// primary pointer, every touch, and game controllers mapped onto keys.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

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

struct Touch {
  int id = 0;
  Vec2 position;  // screen pixels, origin top-left
  TouchPhase phase = TouchPhase::Began;
};

namespace input {
// --- reading (game code) ---
bool GetKey(int code);      // held
bool GetKeyDown(int code);  // pressed this frame
bool GetKeyUp(int code);    // released this frame
bool AnyKey();              // any key or button held
bool PointerDown();         // primary pointer (mouse or first touch) pressed this frame
bool PointerHeld();
Vec2 PointerPosition();     // screen pixels
const std::vector<Touch>& Touches();

// --- feeding (backends, scripted input) ---
void KeyEvent(int code, bool down);
void MouseButton(bool down, Vec2 position);
void MouseMove(Vec2 position);
void TouchEvent(int id, TouchPhase phase, Vec2 position);
// Applies the events queued since the last call; the engine calls it at the start of a frame.
// A press and release within one frame count as a press this frame and a release the next.
void BeginFrame();
void Reset();
}  // namespace input

}  // namespace engine
