// The on-screen controls of the content pack, driven by touches through the UI like a phone.
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "game/input/controller_input.h"
#include "game/input/input_kinds.h"
#include "pack_world.h"

namespace game::testing {
namespace {

using engine::TouchPhase;

// Loads the pack's controls scene for each test and hands over a hero who is standing on the
// ground and free to move. Touches are aimed at the place where a button was laid out, so tests
// name buttons by path and do not depend on screen positions.
class TouchControlsTest : public PackWorld {
 protected:
  void SetUp() override {
    // A fatal assertion inside the base SetUp ends just that function; this wrapper stops here as
    // well, before a pack that failed to load is used.
    ASSERT_NO_FATAL_FAILURE(PackWorld::SetUp());
    ASSERT_TRUE(pack.BuildScene("ControlsSandbox")) << Problems();
    EXPECT_EQ(pack.ErrorCount(), 0u) << Problems();
    controls = engine.FindObject("Controls");
    ASSERT_NE(controls, nullptr);
    // Waits for as long as the opening takes, up to 240 frames, and the assertion below reports
    // when play did not begin.
    for (int i = 0; i < 240 && !Playing(); ++i) engine.StepFrames(1);
    ASSERT_TRUE(Playing());
    engine.StepFrames(30);  // landed
    ASSERT_TRUE(Hero()->isGrounded());
  }

  static bool Playing() {
    GameManager* gm = GameManager::Instance.Get();
    // Play has begun once the in-game menu's opening has let the hero move.
    return gm && gm->State == GameState::Playing && gm->Player && gm->Player->isPlaying;
  }
  // Dereferences the game manager without a check, so call it once Playing has returned true.
  static Player* Hero() { return GameManager::Instance->Player.Get(); }
  engine::Vec3 HeroAt() const { return Hero()->Owner()->Position(); }

  // Screen centre of an on-screen button, from the last UI pass.
  engine::Vec2 Centre(const std::string& path) {
    engine::SceneObject* o = controls->Find(path);
    // A fatal assertion is not possible in a function that returns a value, so a missing button is
    // reported here and the zero point is returned.
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    const engine::UiRect r = o->GetComponent<engine::RectTransform>()->ScreenRect();
    // The rectangle is stored as corner and size, so half the size is added: x 100 with width 60
    // gives 130.
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  engine::SceneObject* controls = nullptr;
};

TEST_F(TouchControlsTest, RightAndJumpHeldTogetherRunAndJump) {
  auto* input = controls->GetComponent<ControllerInput>();
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(ControllerInput::Instance.Get(), input);
  const engine::Vec3 start = HeroAt();

  engine::input::TouchEvent(1, TouchPhase::Began, Centre("Direction/Right"));
  engine.StepFrames(20);
  EXPECT_TRUE(input->isMoveRight);
  const engine::Vec3 running = HeroAt();
  EXPECT_GT(running.x, start.x + 0.5f);
  EXPECT_TRUE(Hero()->isFacingRight());

  // A second finger on jump while the first still holds right.
  engine::input::TouchEvent(2, TouchPhase::Began, Centre("ActionButtons/JumpButtons/Jump"));
  // The upward speed is read after a single frame, before gravity has had time to use it up.
  engine.StepFrames(1);
  EXPECT_GT(Hero()->velocity.y, 0);
  engine.StepFrames(10);
  EXPECT_FALSE(Hero()->isGrounded());
  EXPECT_GT(HeroAt().y, start.y + 1);
  EXPECT_GT(HeroAt().x, running.x);
  // The jump finger has its own touch id, so pressing with it must not release the arrow held by
  // finger 1.
  EXPECT_TRUE(input->isMoveRight);

  // Lifting both: the character stops and lands.
  engine::input::TouchEvent(2, TouchPhase::Ended, Centre("ActionButtons/JumpButtons/Jump"));
  engine::input::TouchEvent(1, TouchPhase::Ended, Centre("Direction/Right"));
  // Long enough to finish the jump; the two x samples that follow then show a hero at rest and not
  // one still sliding.
  engine.StepFrames(90);
  EXPECT_FALSE(input->isMoveRight);
  EXPECT_TRUE(Hero()->isGrounded());
  const float x = HeroAt().x;
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(HeroAt().x, x);
}

TEST_F(TouchControlsTest, SlidingOffTheArrowStopsTheCharacter) {
  auto* input = controls->GetComponent<ControllerInput>();
  engine::input::TouchEvent(1, TouchPhase::Began, Centre("Direction/Left"));
  engine.StepFrames(5);
  EXPECT_TRUE(input->isMoveLeft);
  EXPECT_FALSE(Hero()->isFacingRight());
  // The finger stays down and merely moves off the arrow, so the stop has to come from leaving the
  // button, without a release.
  engine::input::TouchEvent(1, TouchPhase::Moved, engine::Vec2{640, 360});
  engine.StepFrames(1);
  EXPECT_FALSE(input->isMoveLeft);
  // The flag alone would not prove it: the hero's own input has to be back at zero too.
  EXPECT_EQ(Hero()->input, (engine::Vec2{0, 0}));
}

TEST_F(TouchControlsTest, HeldButtonShowsItsPressedSprite) {
  engine::SceneObject* jump = controls->Find("ActionButtons/JumpButtons/Jump");
  ASSERT_NE(jump, nullptr);
  auto* image = jump->GetComponent<engine::Image>();
  const auto normal = image->sprite;
  // Without a sprite at rest, the comparison with the pressed one would say little.
  ASSERT_TRUE(normal);
  engine::input::TouchEvent(3, TouchPhase::Began, Centre("ActionButtons/JumpButtons/Jump"));
  engine.StepFrames(1);
  // The change must show while the finger is still down; the release below has to bring back the
  // very same sprite.
  EXPECT_NE(image->sprite, normal);
  engine::input::TouchEvent(3, TouchPhase::Ended, Centre("ActionButtons/JumpButtons/Jump"));
  engine.StepFrames(1);
  EXPECT_EQ(image->sprite, normal);
}

TEST_F(TouchControlsTest, PauseButtonPausesAndResumesWithoutAMenu) {
  const engine::Vec2 pause = Centre("Pause");
  engine::input::TouchEvent(4, TouchPhase::Began, pause);
  // Press and release both arrive before the next frame, so a tap shorter than one frame still has
  // to count as a click.
  engine::input::TouchEvent(4, TouchPhase::Ended, pause);
  engine.StepFrames(2);
  EXPECT_EQ(GameManager::Instance->State, GameState::Pause);
  // Paused: the arrows do not move the character.
  const float x = HeroAt().x;
  engine::input::TouchEvent(5, TouchPhase::Began, Centre("Direction/Right"));
  engine.StepFrames(10);
  EXPECT_FLOAT_EQ(HeroAt().x, x);
  // Lifts the finger from the arrow before play resumes, so no held direction is carried over.
  engine::input::TouchEvent(5, TouchPhase::Ended, Centre("Direction/Right"));
  engine::input::TouchEvent(6, TouchPhase::Began, pause);
  engine::input::TouchEvent(6, TouchPhase::Ended, pause);
  // The same button toggles: the second tap returns to Playing, which also shows that the UI still
  // answers while the game is paused.
  engine.StepFrames(2);
  EXPECT_EQ(GameManager::Instance->State, GameState::Playing);
}

}  // namespace
}  // namespace game::testing
