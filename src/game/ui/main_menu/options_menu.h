// The options screen, in the menu scene and over the pause panel: music and effects loudness,
// full screen, the on-screen controls' size and opacity, the keyboard keys, and the progress
// reset behind a confirmation. It sits on an always-active object and shows its `panel`.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace game {

class ResetData;

class OptionsMenu : public engine::Component {
 public:
  static void Describe();

  engine::ObjectRef panel;
  engine::Ref<engine::ProgressBar> musicBar, effectsBar, sizeBar, opacityBar;
  engine::Ref<engine::Text> musicText, effectsText, sizeText, opacityText;
  engine::Ref<engine::Text> fullScreenText;
  // One label per control, in DefaultValueKeyboard::Slots() order.
  std::vector<engine::Ref<engine::Text>> keyLabels;
  engine::Ref<engine::Text> hintText;
  engine::ObjectRef confirmPanel;
  // The progress reset is offered only where it makes sense (the menu, not a running level).
  bool allowReset = true;
  engine::ObjectRef resetButton;
  engine::Ref<ResetData> resetData;  // this object's when unset

  void OnCreate() override;
  void OnUpdate() override;

  void Open();
  void Close();
  bool IsOpen() const;
  // A setting one step up or down: "music", "effects", "controlsSize", "controlsOpacity".
  void Increase(std::string setting);
  void Decrease(std::string setting);
  void ToggleFullScreen();
  // Waits for the next key of the keyboard for that control (Escape cancels, except for the
  // pause control); a key another control has swaps the two.
  void RemapKey(std::string control);
  void DefaultKeys();
  void AskReset();
  void ConfirmReset();
  void CancelReset();

  // The control waiting for its key, or empty.
  const std::string& Waiting() const { return waiting_; }
  bool IsConfirming() const;

 private:
  void Change(const std::string& setting, int direction);
  void AssignKey(int code);
  void Refresh();
  std::string waiting_;
};

}  // namespace game
