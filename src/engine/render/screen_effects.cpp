/*
 * Keeps a process-wide list of effect functions and, on request, runs them in the order added over
 * a fresh state to get the frame's combined effect.
 */
#include "engine/render/screen_effects.h"

#include <vector>

namespace engine {

void ScreenEffectState::AddTint(Color c) {
  // Half-opaque red over half-opaque blue gives alpha 0.75 and a colour of about (0.67, 0, 0.33).
  const float a = c.a + tint.a * (1 - c.a);
  // With both tints fully transparent the division below would be by zero.
  if (a <= 0) {
    tint = {0, 0, 0, 0};
    return;
  }
  tint = {(c.r * c.a + tint.r * tint.a * (1 - c.a)) / a,
          (c.g * c.a + tint.g * tint.a * (1 - c.a)) / a,
          (c.b * c.a + tint.b * tint.a * (1 - c.a)) / a, a};
}

namespace screen_effects {
namespace {
struct Entry {
  int id;
  std::function<void(ScreenEffectState&)> fn;
};
std::vector<Entry>& Effects() {
  static std::vector<Entry> list;
  return list;
}
int nextId = 1;
}  // namespace

int Add(std::function<void(ScreenEffectState&)> fn) {
  Effects().push_back({nextId, std::move(fn)});
  // Ids only count up, even across Clear(), so an old id cannot remove a newer effect.
  return nextId++;
}

void Remove(int id) {
  auto& l = Effects();
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i].id == id) {
      l.erase(l.begin() + static_cast<long>(i));
      return;
    }
}

ScreenEffectState Evaluate() {
  ScreenEffectState s;
  // Copy: an effect may remove itself (or add another) while evaluated.
  std::vector<Entry> list = Effects();
  for (auto& e : list)
    if (e.fn) e.fn(s);
  return s;
}

void Clear() {
  Effects().clear();
}
}  // namespace screen_effects

}  // namespace engine
