// A demo component for the widgets demo scene: counts button presses and shows the count in a
// text, a radial image and a progress bar. Its methods take every kind of binding argument.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace engine {

class UiDemoCounter : public Component {
 public:
  static void Describe();
  int count = 0;
  int goal = 10;  // the count that fills the bar and the radial image
  Ref<Text> label;
  Ref<Image> radial;
  Ref<ProgressBar> bar;
  std::string message = "Presses";
  // The last call's argument, for checks: "Add 2", "Toggle True", "Target Name", ...
  std::string lastCall;

  void Count();               // +1
  void Add(int n);            // +n
  void SetProgress(float f);  // count = f × goal
  void SetMessage(std::string s);
  void Toggle(bool on);         // shows or hides the label
  void Target(SceneObject* o);  // flips the object's active flag
  void ResetCount();

  void OnStart() override { Refresh(); }
  // Space counts too, so the keyboard drives the demo.
  void OnUpdate() override;

 private:
  void Refresh();
};

}  // namespace engine
