// A small UI scene fixture: an engine with input and UI installed, a 1280 × 720 screen and one
// screen canvas; helpers to add widgets and to drive pointers frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets.h"

namespace engine::testing {

// Records the calls buttons make, in order, into one shared journal.
class Recorder : public Component {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
  }
  void Down(std::string who) { Journal().push_back("press " + who); }
  void Up(std::string who) { Journal().push_back("release " + who); }
  void Clicked(std::string who) { Journal().push_back("click " + who); }
  static void RegisterKind() {
    static bool done = false;
    if (done) return;
    done = true;
    Register<Recorder>("Recorder")
        .Base<Component>()
        .Method("Down", &Recorder::Down)
        .Method("Up", &Recorder::Up)
        .Method("Clicked", &Recorder::Clicked);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    input::Reset();
    ui::ResetPointers();
    Recorder::RegisterKind();
    Recorder::Journal().clear();
    Screen::SetSize(1280, 720);
    InstallInput(engine);
    InstallUi(engine);
    canvasObj = engine.CreateObject("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
    recorder = engine.CreateObject("Recorder")->AddComponent<Recorder>();
    DrawList::Current().Clear();
  }
  void TearDown() override {
    input::Reset();
    ui::ResetPointers();
    DrawList::Current().Clear();
    Screen::SetSize(1280, 720);
  }

  // A rectangle anchored at the canvas's bottom-left corner: x, y, w, h in canvas units.
  static RectTransform* Place(SceneObject* o, float x, float y, float w, float h) {
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {x, y};
    rt->sizeDelta = {w, h};
    return rt;
  }

  // A button with an image whose press, release and click are journalled under `name`.
  Button* AddButton(const std::string& name, SceneObject* parent, float x, float y, float w,
                    float h) {
    SceneObject* o = engine.CreateObject(name, parent);
    Place(o, x, y, w, h);
    o->AddComponent<Image>();
    auto* b = o->AddComponent<Button>();
    b->onPress.push_back({recorder->Owner(), "Recorder", "Down", name});
    b->onRelease.push_back({recorder->Owner(), "Recorder", "Up", name});
    b->onClick.push_back({recorder->Owner(), "Recorder", "Clicked", name});
    return b;
  }

  // Screen point of a canvas point (y up) on the 1280 × 720 screen.
  static Vec2 At(float x, float y) { return {x, 720 - y}; }

  void Frame() { engine.StepFrames(1); }
  std::vector<std::string> TakeJournal() {
    auto j = Recorder::Journal();
    Recorder::Journal().clear();
    return j;
  }

  Engine engine;
  SceneObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
  Recorder* recorder = nullptr;
};

using Journal = std::vector<std::string>;

}  // namespace engine::testing
