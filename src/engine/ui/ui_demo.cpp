/*
 * Keeps a count that bindings or the space key change, and mirrors it into the linked widgets.
 * Methods that change the count or the message end in Refresh, which skips widgets that are not
 * set; lastCall records the latest call.
 */
#include "engine/ui/ui_demo.h"

#include "engine/core/fields.h"

#include <algorithm>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"

namespace engine {

void UiDemoCounter::Count() {
  Add(1);
}

void UiDemoCounter::Add(int n) {
  count += n;
  lastCall = fmt::Str("Add ", n);
  log::Info(fmt::Str("UiDemoCounter: ", count));
  Refresh();
}

void UiDemoCounter::SetProgress(float f) {
  // Rounds to the nearest count: 0.25 of a goal of 10 is 2.5, which becomes 3. lastCall keeps the
  // value as passed, before clamping.
  count = static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * goal));
  lastCall = fmt::Str("SetProgress ", f);
  Refresh();
}

void UiDemoCounter::SetMessage(std::string s) {
  message = std::move(s);
  lastCall = "SetMessage " + message;
  Refresh();
}

void UiDemoCounter::Toggle(bool on) {
  lastCall = fmt::Str("Toggle ", on);
  // Switches the label's whole object, not just its text component.
  if (Text* t = label.Get()) t->Owner()->SetActive(on);
}

void UiDemoCounter::Target(SceneObject* o) {
  lastCall = std::string("Target ") + (o ? o->Name() : "null");
  if (o) o->SetActive(!o->ActiveSelf());
}

void UiDemoCounter::ResetCount() {
  count = 0;
  lastCall = "ResetCount";
  Refresh();
}

void UiDemoCounter::OnUpdate() {
  if (input::GetKeyDown(kKeySpace)) Count();
}

void UiDemoCounter::Refresh() {
  // Wraps after a full bar: with a goal of 10, count 10 gives 1, 11 gives 0 and 12 gives 0.1. The
  // goal test avoids dividing by zero.
  float f = goal > 0 ? static_cast<float>(count % (goal + 1)) / goal : 0;
  if (Text* t = label.Get()) t->text = fmt::Str(message, ": ", count);
  if (Image* r = radial.Get()) r->fillAmount = f;
  if (ProgressBar* b = bar.Get()) b->value = f;
}

void UiDemoCounter::Describe() {
  Register<UiDemoCounter>("UiDemoCounter")
      .Base<Component>()
      .Field("count", &UiDemoCounter::count)
      .Field("goal", &UiDemoCounter::goal)
      .Field("label", &UiDemoCounter::label)
      .Field("radial", &UiDemoCounter::radial)
      .Field("bar", &UiDemoCounter::bar)
      .Field("message", &UiDemoCounter::message)
      .Method("Count", &UiDemoCounter::Count)
      .Method("Add", &UiDemoCounter::Add)
      .Method("SetProgress", &UiDemoCounter::SetProgress)
      .Method("SetMessage", &UiDemoCounter::SetMessage)
      .Method("Toggle", &UiDemoCounter::Toggle)
      .Method("Target", &UiDemoCounter::Target)
      .Method("ResetCount", &UiDemoCounter::ResetCount);
}

}  // namespace engine
