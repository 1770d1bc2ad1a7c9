// The pointer pass: every pointer (the mouse, every touch) presses at most one button; a button
// counts as held while any pointer holds it.
#include <algorithm>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr int kMousePointer = -1000000;  // never a touch id

struct Hold {
  int pointer;
  Ref<Button> button;
};

std::vector<Hold>& Holds() {
  static std::vector<Hold> holds;
  return holds;
}

std::vector<ui::detail::UiNode>& Nodes() {
  static std::vector<ui::detail::UiNode> nodes;
  return nodes;
}

enum class PointerPhase { Began, Held, Ended };
struct Pointer {
  int id;
  Vec2 pos;
  PointerPhase phase;
};

enum class Event { Press, Release, Click };

int NodeOf(const std::vector<ui::detail::UiNode>& nodes, const Button* b) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].button == b) return static_cast<int>(i);
  return -1;
}

// Whether a button can be pressed now: laid out (active, under a canvas), enabled and
// interactable itself and through its groups.
bool Available(const std::vector<ui::detail::UiNode>& nodes, const Button* b) {
  if (!b || !b->interactable || !b->IsActiveAndEnabled()) return false;
  int n = NodeOf(nodes, b);
  return n >= 0 && nodes[n].interactable;
}

bool HeldByOthers(const Button* b, int pointer) {
  for (const Hold& h : Holds())
    if (h.pointer != pointer && h.button.Get() == b) return true;
  return false;
}
}  // namespace

bool Button::IsPressed() const {
  for (const Hold& h : Holds())
    if (h.button.Get() == this) return true;
  return false;
}

namespace ui {

void ResetPointers() {
  Holds().clear();
}

void UpdateLayout() {
  detail::BuildLayout(Nodes());
}

Button* ButtonAt(Vec2 p) {
  auto& nodes = Nodes();
  detail::BuildLayout(nodes);
  int n = detail::HitButton(nodes, p);
  return n >= 0 ? nodes[n].button : nullptr;
}

void ProcessPointers() {
  auto& nodes = Nodes();
  // Kept between frames, so that a frame allocates nothing.
  static std::vector<Pointer> pointers;
  pointers.clear();
  Vec2 mouse = input::MousePosition();
  // A mouse released and pressed again within one frame: the old press ends first.
  if (input::MouseUp()) pointers.push_back({kMousePointer, mouse, PointerPhase::Ended});
  if (input::MouseDown())
    pointers.push_back({kMousePointer, mouse, PointerPhase::Began});
  else if (input::MouseHeld() && !input::MouseUp())
    pointers.push_back({kMousePointer, mouse, PointerPhase::Held});
  for (const Touch& t : input::Touches()) {
    PointerPhase ph = t.phase == TouchPhase::Began   ? PointerPhase::Began
                      : t.phase == TouchPhase::Ended ? PointerPhase::Ended
                                                     : PointerPhase::Held;
    pointers.push_back({t.id, t.position, ph});
  }
  // Nothing pressed and nothing held: no need to lay the interface out for hit tests.
  if (pointers.empty() && Holds().empty()) return;
  detail::BuildLayout(nodes);

  std::vector<std::pair<Ref<Button>, Event>> events;
  auto& holds = Holds();
  auto drop = [&](size_t i, bool click) {
    Ref<Button> ref = holds[i].button;
    int pointer = holds[i].pointer;
    holds.erase(holds.begin() + static_cast<long>(i));
    Button* b = ref.Get();
    if (!b || HeldByOthers(b, pointer)) return;
    events.push_back({ref, Event::Release});
    if (click) events.push_back({ref, Event::Click});
  };

  // Holds whose pointer vanished without an end (device reset, lost touch) let go.
  for (size_t i = holds.size(); i-- > 0;) {
    bool present = std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) {
      return p.id == holds[i].pointer && p.phase != PointerPhase::Began;
    });
    if (!present) drop(i, false);
  }

  for (const Pointer& p : pointers) {
    auto it =
        std::find_if(holds.begin(), holds.end(), [&](const Hold& h) { return h.pointer == p.id; });
    size_t held = static_cast<size_t>(it - holds.begin());
    if (p.phase == PointerPhase::Began) {
      if (it != holds.end()) drop(held, false);
      int n = detail::HitButton(nodes, p.pos);
      Button* b = n >= 0 ? nodes[n].button : nullptr;
      if (!Available(nodes, b)) continue;
      if (!HeldByOthers(b, p.id)) events.push_back({Ref<Button>(b), Event::Press});
      holds.push_back({p.id, b});
      continue;
    }
    if (it == holds.end()) continue;
    Button* b = it->button.Get();
    int n = detail::HitButton(nodes, p.pos);
    bool inside = b && n >= 0 && nodes[n].button == b && Available(nodes, b);
    if (p.phase == PointerPhase::Ended)
      drop(held, inside);
    else if (!inside)
      drop(held, false);
  }

  // Bound methods may change or remove widgets; they run once every decision is made.
  for (auto& [ref, ev] : events) {
    Button* b = ref.Get();
    if (!b) continue;
    switch (ev) {
      case Event::Press:
        b->Press();
        break;
      case Event::Release:
        b->Release();
        break;
      case Event::Click:
        b->Click();
        break;
    }
  }
}

}  // namespace ui

void InstallUi(Engine& engine) {
  RegisterUiKinds();
  ui::ResetPointers();
  engine.AddSystem(Phase::FrameStart, [] { ui::ProcessPointers(); });
  engine.AddSystem(Phase::Render, [] { ui::Draw(); });
}

}  // namespace engine
