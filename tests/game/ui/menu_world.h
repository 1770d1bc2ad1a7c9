// The default pack's menu scene, stepped headless: helpers to reach its buttons and screens.
#pragma once

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/ui/main_menu/main_menu_home_scene.h"
#include "game/ui/main_menu/world_1.h"
#include "pack_world.h"

namespace game::testing {

class MenuWorld : public PackWorld {
 protected:
  // The menu scene, past its first frames.
  void OpenMenu() {
    ASSERT_TRUE(pack.LoadScene("MainMenu"));
    EXPECT_EQ(pack.ErrorCount(), 0u);
    engine.StepFrames(3);
    home = MainMenuHomeScene::Instance.Get();
    ASSERT_NE(home, nullptr);
  }
  // The home screen's Play: the level map, its buttons past their first frame.
  void OpenMap() {
    home->NewGame();
    engine.StepFrames(2);
    map = World_1::Instance.Get();
    ASSERT_NE(map, nullptr);
  }
  engine::SceneObject* Find(const std::string& name) {
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == name && !o->IsTemplate()) return o;
    return nullptr;
  }
  engine::Button* ButtonOf(const std::string& name) {
    engine::SceneObject* o = Find(name);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  // A tap (or a drag from `from` to `to`) in screen pixels, one frame per step.
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames = 6) {
    engine::input::TouchEvent(1, engine::TouchPhase::Began, from);
    engine.StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
      const float t = static_cast<float>(i) / frames;
      engine::input::TouchEvent(1, engine::TouchPhase::Moved,
                                {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      engine.StepFrames(1);
    }
    engine::input::TouchEvent(1, engine::TouchPhase::Ended, to);
    engine.StepFrames(2);
  }
  // The centre of an object's rectangle on screen (after a UI pass).
  engine::Vec2 CentreOf(const std::string& name) {
    engine::ui::UpdateLayout();
    engine::SceneObject* o = Find(name);
    auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rt) return {-1, -1};
    const engine::UiRect& r = rt->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  MainMenuHomeScene* home = nullptr;
  World_1* map = nullptr;
};

}  // namespace game::testing
