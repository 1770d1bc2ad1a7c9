// The on-screen rope button of the shipped controls, pressed by a touch like on a phone: hidden
// away from zip lines, shown within reach of one, and a press catches the rope.
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/player/traversal/rope_catcher.h"
#include "game/player/traversal/rope_ui.h"
#include "pack_world.h"

namespace game::testing {
namespace {

using engine::TouchPhase;

class RopeButtonTest : public PackWorld {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PackWorld::SetUp());
    ASSERT_TRUE(pack.BuildScene("Traversal"));
    EXPECT_EQ(pack.ErrorCount(), 0u);
    for (int i = 0; i < 120 && !Playing(); ++i) engine.StepFrames(1);
    ASSERT_TRUE(Playing());
    engine.StepFrames(30);
    button = engine.FindObject("Controls")->Find("Rope/Button");
    ASSERT_NE(button, nullptr);
    zip = engine::FindFirst<RopeCatcher>();
    ASSERT_NE(zip, nullptr);
  }
  static bool Playing() {
    GameManager* gm = GameManager::Instance.Get();
    return gm && gm->State == GameState::Playing && gm->Player;
  }
  static Player* Hero() { return GameManager::Instance->Player.Get(); }
  engine::UiRect Rect() const {
    return button->GetComponent<engine::RectTransform>()->ScreenRect();
  }

  engine::SceneObject* button = nullptr;
  RopeCatcher* zip = nullptr;
};

TEST_F(RopeButtonTest, ShownOnlyWithinReachAndAPressCatchesTheRope) {
  // At the start of the stretch no zip line is in reach.
  ASSERT_GT((zip->dot->Position().xy() - Hero()->Owner()->Position().xy()).Length(),
            zip->radius + 1);
  EXPECT_FALSE(button->ActiveSelf());
  EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);

  // Under the handle: the button shows, large enough for a thumb.
  const engine::Vec3 handle = zip->dot->Position();
  Hero()->Owner()->SetPosition({handle.x, handle.y - 2, 0});
  engine.StepFrames(2);
  ASSERT_TRUE(button->ActiveSelf());
  EXPECT_TRUE(button->GetComponent<engine::Button>()->interactable);
  const engine::UiRect r = Rect();
  EXPECT_GE(r.w, 48);
  EXPECT_GE(r.h, 48);
  EXPECT_GE(r.x, 0);
  EXPECT_LE(r.x + r.w, 1280);

  const engine::Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
  engine::input::TouchEvent(1, TouchPhase::Began, centre);
  engine.StepFrames(1);
  engine::input::TouchEvent(1, TouchPhase::Ended, centre);
  engine.StepFrames(1);
  EXPECT_TRUE(zip->isWorking);
  EXPECT_TRUE(Hero()->isHaningRope);
  EXPECT_EQ(Hero()->Owner()->Parent(), zip->end.Get());
}

}  // namespace
}  // namespace game::testing
