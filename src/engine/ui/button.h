// Buttons and their bindings: press, release and click lists that call a component method by
// name on a target object, with a constant argument, as the content writes them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/widgets.h"

namespace engine {

// One call a button makes. In content:
//   {"target": "Canvas/Counter", "kind": "UiDemoCounter", "method": "Add", "arg": 2}
// `arg` is left out for methods without an argument; an object argument is a path in the same
// file (or {"object": "path"}). Kind, method and argument type are checked at load.
struct UiBinding {
  ObjectRef target;
  std::string kind;
  std::string method;
  MethodArg argument;
  bool valid = true;  // false after a content error: the binding never calls anything

  // Calls the method on the target's first enabled-or-not component of the kind; a missing
  // target or component is a warning, never a crash.
  void Invoke() const;
};

template <>
struct FieldCodec<UiBinding> {
  static void Read(UiBinding& out, const Json& v, ContentContext& ctx);
};

// A pressable widget. A pointer (the mouse or one touch) that goes down on it presses it; the
// pointer going up over it releases and clicks it; the pointer sliding off it (or the button
// turning non-interactable, disabled or inactive) releases it without a click. Several pointers
// may hold several buttons at once; one button counts as pressed while any pointer holds it.
class Button : public Component {
 public:
  static void Describe();
  bool interactable = true;
  // The graphic tinted by the button's state; the first Graphic of the object when null.
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  std::vector<UiBinding> onPress;
  std::vector<UiBinding> onRelease;
  std::vector<UiBinding> onClick;

  // True while some pointer holds it (as of the last UI pointer pass).
  bool IsPressed() const;
  // Runs the bindings as a pointer would (content scripts, tests).
  void Press();
  void Release();
  void Click();
};

}  // namespace engine
