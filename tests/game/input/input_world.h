// A play scene with the controls: the game world of the game tests plus input, a controls
// object with its UI groups and buttons' objects, and a key assignment.
#pragma once

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "game/input/button_activated.h"
#include "game/input/controller_input.h"
#include "game/input/default_value_keyboard.h"
#include "world.h"

namespace game::testing {

// Sets up a small playable scene before a test and connects a controls object to its UI groups and
// buttons, so tests can drive it by key events or by calling its methods. SetUp clears the static
// journal and the static events first, builds the objects next, assigns them to the controls and
// only then steps one frame. Zones made with Zone report their activations through the shared
// journal.
inline constexpr int kHidingZoneLayer = 13;

// An interactive zone that counts its activations into a shared journal.
class CountingZone : public ButtonActivated {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
  }
  // Stores the owner's name, so order and repeats both show: two activations of A and one of B
  // leave A, A, B.
  void TriggerButtonAction() override { Journal().push_back(Owner()->Name()); }
  static void RegisterKind() {
    engine::Register<CountingZone>("CountingZone").Base<ButtonActivated>();
  }
};

class InputWorld : public World {
 protected:
  void SetUp() override {
    engine::InstallInput(engine);
    engine::Layers::SetName(kHidingZoneLayer, "HidingZone");
    CountingZone::RegisterKind();
    CountingZone::Journal().clear();
    // These events are static and outlive a test. A handler left by an earlier test may hold
    // references to that test's locals, so it must be gone before anything raises the event again.
    ControllerInput::fireCannonEvent.Clear();
    ControllerInput::partnerEvent.Clear();
    ControllerInput::pressUpButton.Clear();
    MakePlayScene();
    engine::SceneObject* hud = engine.CreateObject("HUD");
    actions = engine.CreateObject("ActionButtons", hud)->AddComponent<engine::CanvasGroup>();
    jump =
        engine.CreateObject("JumpButtons", actions->Owner())->AddComponent<engine::CanvasGroup>();
    direction = engine.CreateObject("Direction", hud)->AddComponent<engine::CanvasGroup>();
    dialogueNext = engine.CreateObject("DialogueNext", hud);
    cannonFire = engine.CreateObject("CannonFire", hud);
    partner = engine.CreateObject("Partner", hud);
    engine.CreateObject("Keyboard")->AddComponent<DefaultValueKeyboard>();
    ci = hud->AddComponent<ControllerInput>();
    ci->ActionButtons = actions;
    ci->jumpButtonsCG = jump;
    ci->directionCG = direction;
    ci->btnDialogueNext = dialogueNext;
    ci->btnCannonFire = cannonFire;
    ci->partnerButton = partner;
    // Stepped last, so the controls run their first frame with the references above already
    // assigned.
    engine.StepFrames(1);
  }

  void Frame(int n = 1) { engine.StepFrames(n); }
  void Press(int key) { engine::input::KeyEvent(key, true); }
  void Release(int key) { engine::input::KeyEvent(key, false); }
  float X() const { return P()->Owner()->Position().x; }

  CountingZone* Zone(const std::string& name, float x) {
    engine::SceneObject* o = engine.CreateObject(name);
    o->SetPosition({x, 0.7f, 0});
    return o->AddComponent<CountingZone>();
  }

  // Borrowed pointers, null until SetUp; the fixture never deletes them.
  ControllerInput* ci = nullptr;
  engine::CanvasGroup* actions = nullptr;
  engine::CanvasGroup* jump = nullptr;
  engine::CanvasGroup* direction = nullptr;
  engine::SceneObject* dialogueNext = nullptr;
  engine::SceneObject* cannonFire = nullptr;
  engine::SceneObject* partner = nullptr;
};

}  // namespace game::testing
