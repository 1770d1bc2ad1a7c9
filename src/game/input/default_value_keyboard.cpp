/*
 * Gives each control its key by laying the player's stored choice over the key set in the scene,
 * and keeps the game controller working by moving its mapping to the same keys. Creation saves the
 * scene's keys, then reads the store; ReadStoredKeys can run again later to apply changes. The
 * slot table ties it together: its index is shared by the scene keys, the keys in force and the
 * controller's targets.
 */
#include "game/input/default_value_keyboard.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"

namespace game {
namespace {

// The key each control's controller buttons drive now, per engine (the mapping is the
// engine's): set from the first assignment's scene keys, then moved along with every change.
struct ControllerTargets {
  // False until the first assignment has been read; codes means nothing before that.
  bool known = false;
  std::array<int, 9> codes{};
};

void Retarget(const std::array<int, 9>& from, const std::array<int, 9>& to) {
  if (from == to) return;
  engine::ControllerMapping m = engine::input::GetControllerMapping();
  // Each code moves at most once, because the search stops at the first match. Example: Jump (32)
  // and Shooting (107) swap keys. A button on 32 becomes 107 and stops; without the return, the
  // next slot would match 107 and turn it back into 32.
  auto move = [&](int& code) {
    for (size_t i = 0; i < from.size(); ++i)
      if (code == from[i]) {
        code = to[i];
        return;
      }
  };
  for (int& code : m.buttons) move(code);
  for (int& code : m.axisNegative) move(code);
  for (int& code : m.axisPositive) move(code);
  engine::input::SetControllerMapping(m);
}

}  // namespace

const std::array<DefaultValueKeyboard::Slot, 9>& DefaultValueKeyboard::Slots() {
  // The order is also the index into every nine-element key array here, so a new control needs
  // those sizes changed too.
  static const std::array<Slot, 9> slots = {{
      {"Left", &DefaultValueKeyboard::Left, engine::kKeyLeftArrow},
      {"Right", &DefaultValueKeyboard::Right, engine::kKeyRightArrow},
      {"Up", &DefaultValueKeyboard::Up, engine::kKeyUpArrow},
      {"Down", &DefaultValueKeyboard::Down, engine::kKeyDownArrow},
      {"Jump", &DefaultValueKeyboard::Jump, engine::kKeySpace},
      {"Shooting", &DefaultValueKeyboard::Shooting, engine::kKeyK},
      {"Melee", &DefaultValueKeyboard::Melee, engine::kKeyL},
      {"Pause", &DefaultValueKeyboard::Pause, engine::kKeyEscape},
      {"Cannon", &DefaultValueKeyboard::Cannon, engine::kKeyC},
  }};
  return slots;
}

void DefaultValueKeyboard::Describe() {
  engine::Register<DefaultValueKeyboard>("DefaultValueKeyboard")
      .Base<engine::Component>()
      .Field("Left", &DefaultValueKeyboard::Left)
      .Field("Right", &DefaultValueKeyboard::Right)
      .Field("Up", &DefaultValueKeyboard::Up)
      .Field("Down", &DefaultValueKeyboard::Down)
      .Field("Jump", &DefaultValueKeyboard::Jump)
      .Field("Shooting", &DefaultValueKeyboard::Shooting)
      .Field("Melee", &DefaultValueKeyboard::Melee)
      .Field("Pause", &DefaultValueKeyboard::Pause)
      .Field("Cannon", &DefaultValueKeyboard::Cannon)
      .Method("ReadStoredKeys", &DefaultValueKeyboard::ReadStoredKeys);
}

bool DefaultValueKeyboard::Assignable(int code) {
  using namespace engine;
  if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return true;
  switch (code) {
    case kKeyBackspace:
    case kKeyTab:
    case kKeyReturn:
    case kKeyEscape:
    case kKeySpace:
    case kKeyUpArrow:
    case kKeyDownArrow:
    case kKeyRightArrow:
    case kKeyLeftArrow:
      return true;
    default:
      return false;
  }
}

// Falls back to the table's default, not the scene's key, and gives kKeyNone for an unknown
// control. Example: a stored 75 for Shooting is not assignable, so 107 is returned.
int DefaultValueKeyboard::StoredKey(std::string_view control) {
  for (const Slot& s : Slots()) {
    if (control != s.control) continue;
    const int code =
        engine::Engine::Get().Preferences().GetInt(kKeyPrefix + s.control, s.byDefault);
    return Assignable(code) ? code : s.byDefault;
  }
  return engine::kKeyNone;
}

// Changes only the store; a live assignment keeps its keys until ReadStoredKeys runs. An unknown
// control stores nothing.
void DefaultValueKeyboard::StoreKey(std::string_view control, int code) {
  if (!Assignable(code)) return;
  for (const Slot& s : Slots())
    if (control == s.control)
      engine::Engine::Get().Preferences().SetInt(kKeyPrefix + s.control, code);
}

void DefaultValueKeyboard::ClearStoredKeys() {
  for (const Slot& s : Slots())
    engine::Engine::Get().Preferences().DeleteKey(kKeyPrefix + s.control);
}

void DefaultValueKeyboard::OnCreate() {
  Instance = this;
  // Must come before ReadStoredKeys, which overwrites these fields; the scene's keys would
  // otherwise be lost as fallback.
  for (size_t i = 0; i < Slots().size(); ++i) sceneKeys_[i] = this->*Slots()[i].field;
  ReadStoredKeys();
}

void DefaultValueKeyboard::ReadStoredKeys() {
  const engine::Prefs& prefs = engine::Engine::Get().Preferences();
  std::array<int, 9> now{};
  for (size_t i = 0; i < Slots().size(); ++i) {
    const Slot& s = Slots()[i];
    const int stored = prefs.GetInt(kKeyPrefix + s.control, sceneKeys_[i]);
    this->*s.field = Assignable(stored) ? stored : sceneKeys_[i];
    now[i] = this->*s.field;
  }
  ControllerTargets& targets = engine::Engine::Get().Service<ControllerTargets>();
  if (!targets.known) {
    targets.known = true;
    // The first time, the controller is taken to drive the scene's keys.
    targets.codes = sceneKeys_;
  }
  // Starts from the keys applied last time, not the scene's. Example: Jump went from 32 to 106;
  // after the stored keys are cleared, this moves 106 back to 32.
  Retarget(targets.codes, now);
  targets.codes = now;
}

}  // namespace game
