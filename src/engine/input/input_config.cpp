// Key names and the controller mapping read from the project settings.
#include <cctype>
#include <string>

#include "engine/input/input.h"

namespace engine::input {

namespace {
struct NamedKey {
  const char* name;
  int code;
};
// Read in both directions, by KeyCodeByName and KeyName. Names match exactly, case included, so
// "left" is not found.
constexpr NamedKey kNamedKeys[] = {
    {"Left", kKeyLeftArrow}, {"Right", kKeyRightArrow}, {"Up", kKeyUpArrow},
    {"Down", kKeyDownArrow}, {"Space", kKeySpace},      {"Escape", kKeyEscape},
    {"Return", kKeyReturn},  {"Tab", kKeyTab},          {"Backspace", kKeyBackspace},
    {"F11", kKeyF11},        {"F12", kKeyF12},
};

// The position is the button number, so the order must follow ControllerButtonId; 15 to 20 have
// names here but no enumerator. A list that is too short would leave null pointers at the end,
// which the name search cannot compare with.
constexpr const char* kButtonNames[kPadButtonCount] = {"a",
                                                       "b",
                                                       "x",
                                                       "y",
                                                       "back",
                                                       "guide",
                                                       "start",
                                                       "leftstick",
                                                       "rightstick",
                                                       "leftshoulder",
                                                       "rightshoulder",
                                                       "dpup",
                                                       "dpdown",
                                                       "dpleft",
                                                       "dpright",
                                                       "misc1",
                                                       "paddle1",
                                                       "paddle2",
                                                       "paddle3",
                                                       "paddle4",
                                                       "touchpad"};
// Indexed by axis number in the order of ControllerAxisId.
constexpr const char* kAxisNames[kPadAxisCount] = {"leftx",  "lefty",       "rightx",
                                                   "righty", "lefttrigger", "righttrigger"};

// A key given as a name or a code; false when it is neither.
bool ReadKey(const nlohmann::json& v, int& out) {
  // A null in the settings unmaps the input and is not an error.
  if (v.is_null()) {
    out = kKeyNone;
    return true;
  }
  if (v.is_number_integer()) {
    int c = v.get<int>();
    // Code 0 is accepted and unmaps, just as null does. When this function returns false, `out` is
    // untouched, so the caller's mapping keeps its earlier key.
    if (c < 0 || c > 4096) return false;
    out = c;
    return true;
  }
  if (!v.is_string()) return false;
  int c = KeyCodeByName(v.get<std::string>());
  // kKeyNone here means an unknown name, so a misspelling is reported instead of silently
  // unmapping the input.
  if (c == kKeyNone) return false;
  out = c;
  return true;
}
}  // namespace

// The table is tried first, then single characters. Letters are lowered, so "K" and "k" both give
// 107, while a digit gives its ASCII code: "7" is 55. Anything else, the empty name included, is
// kKeyNone.
int KeyCodeByName(std::string_view name) {
  for (const NamedKey& k : kNamedKeys)
    if (name == k.name) return k.code;
  if (name.size() == 1) {
    // The character functions are undefined for negative values, which a plain char above 127 can
    // be.
    unsigned char ch = static_cast<unsigned char>(name[0]);
    if (std::isalpha(ch)) return std::tolower(ch);
    if (std::isdigit(ch)) return ch;
  }
  return kKeyNone;
}

// Letters come back in upper case: 107 gives "K", which KeyCodeByName turns into 107 again. A code
// with no name, such as 300, gives "300".
std::string KeyName(int code) {
  for (const NamedKey& k : kNamedKeys)
    if (code == k.code) return k.name;
  if (code >= 'a' && code <= 'z') return std::string(1, static_cast<char>(code - 'a' + 'A'));
  if (code >= '0' && code <= '9') return std::string(1, static_cast<char>(code));
  return std::to_string(code);
}

int KeyCodeFromSdlKeycode(int32_t sdlKey) {
  // SDL keycodes of printable keys are their characters; the others are scancodes | 1 << 30.
  constexpr int32_t kScancodeMask = 1 << 30;
  // Letters and digits have the same numbers in SDL and in KeyCode, so they pass unchanged.
  if (sdlKey >= 'a' && sdlKey <= 'z') return sdlKey;
  if (sdlKey >= '0' && sdlKey <= '9') return sdlKey;
  switch (sdlKey) {
    case 8:
      return kKeyBackspace;
    case 9:
      return kKeyTab;
    case 13:
      return kKeyReturn;
    case 27:
      return kKeyEscape;
    case 32:
      return kKeySpace;
    // The low part is the SDL scancode. Left, for example, arrives as 2^30 + 80 = 1073741904 and
    // becomes 276. A key added to KeyCode needs its own case here, or it ends up as kKeyNone.
    case kScancodeMask | 79:
      return kKeyRightArrow;
    case kScancodeMask | 80:
      return kKeyLeftArrow;
    case kScancodeMask | 81:
      return kKeyDownArrow;
    case kScancodeMask | 82:
      return kKeyUpArrow;
    case kScancodeMask | 68:
      return kKeyF11;
    case kScancodeMask | 69:
      return kKeyF12;
    default:
      return kKeyNone;
  }
}

// Edits a copy of the current mapping and installs it once at the end. Settings the section does
// not mention therefore keep their present values, not the defaults, and one bad entry does not
// stop the others. A null section changes nothing and reports nothing; a section of another wrong
// type reports one error and leaves the mapping alone.
void ConfigureController(const nlohmann::json& section, std::vector<std::string>& errors) {
  if (section.is_null()) return;
  if (!section.is_object()) {
    errors.push_back("input: expected an object");
    return;
  }
  ControllerMapping m = GetControllerMapping();
  for (auto& [key, value] : section.items()) {
    if (key == "deadZone") {
      if (value.is_number() && value.get<double>() >= 0 && value.get<double>() < 1)
        m.deadZone = value.get<float>();
      else
        errors.push_back("input/deadZone: expected a number from 0 to below 1");
    } else if (key == "buttons") {
      if (!value.is_object()) {
        errors.push_back("input/buttons: expected an object of button names");
        continue;
      }
      for (auto& [button, code] : value.items()) {
        // A linear search by name; reaching kPadButtonCount means no button matched, and the index
        // must not be used then.
        int b = 0;
        while (b < kPadButtonCount && button != kButtonNames[b]) ++b;
        if (b == kPadButtonCount) {
          errors.push_back("input/buttons: unknown controller button \"" + button +
                           "\" (a, b, x, y, back, guide, start, leftstick, rightstick, "
                           "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, ...)");
        } else if (!ReadKey(code, m.buttons[b])) {
          errors.push_back("input/buttons/" + button + ": unknown key " + code.dump());
        }
      }
    } else if (key == "axes") {
      if (!value.is_object()) {
        errors.push_back("input/axes: expected an object of axis names");
        continue;
      }
      for (auto& [axis, keys] : value.items()) {
        int a = 0;
        while (a < kPadAxisCount && axis != kAxisNames[a]) ++a;
        if (a == kPadAxisCount) {
          errors.push_back("input/axes: unknown controller axis \"" + axis +
                           "\" (leftx, lefty, rightx, righty, lefttrigger, righttrigger)");
        } else if (!keys.is_array() || keys.size() != 2 || !ReadKey(keys[0], m.axisNegative[a]) ||
                   !ReadKey(keys[1], m.axisPositive[a])) {
          errors.push_back("input/axes/" + axis + ": expected [negative key, positive key]");
        }
      }
    } else {
      errors.push_back("input: unknown setting \"" + key + "\" (deadZone, buttons, axes)");
    }
  }
  // Runs even when errors were added, so the good entries take effect. Inputs already held go on
  // driving their old codes until they are released.
  SetControllerMapping(m);
}

}  // namespace engine::input
