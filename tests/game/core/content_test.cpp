// The hero template and the Playing scene of the default content pack.
#include <algorithm>
#include <string>

#include "engine/content/content_pack.h"
#include "engine/render/animation_controller.h"
#include "game/game_state_dump.h"
#include "pack_world.h"

namespace game::testing {
namespace {

using PackTest = PackWorld;

// Nothing here calls StartGame: the scene has to reach the Playing state by itself within 240
// frames, four seconds.
TEST_F(PackTest, PlayingSceneStartsPlayWithTheHeroRestingOnTheGround) {
  ASSERT_TRUE(pack.BuildScene("Playing")) << Problems();
  EXPECT_EQ(pack.ErrorCount(), 0u) << Problems();
  engine.StepFrames(240);
  nlohmann::json dump;
  FillGameStateDump(dump);
  EXPECT_EQ(dump["gameState"], "Playing");
  // Indexing a non-const json object with an absent key inserts null, so a dump without a player
  // stops here instead of failing in the lines below.
  ASSERT_TRUE(dump["player"].is_object());
  EXPECT_EQ(dump["player"]["isGrounded"], true);
  // Compared exactly: a grounded hero must have its vertical speed set to zero, not merely close
  // to it.
  EXPECT_EQ(dump["player"]["velocity"][1], 0.0);
  ASSERT_NE(GameManager::Instance.Get(), nullptr);
  game::Player* hero = GameManager::Instance->Player.Get();
  ASSERT_NE(hero, nullptr);
  EXPECT_TRUE(hero->isPlaying);
  EXPECT_TRUE(hero->anim);
  EXPECT_TRUE(hero->walkSound);
}

TEST_F(PackTest, HeroControllerDeclaresEveryParameterThePlayerSets) {
  auto controller = pack.Load<engine::AnimationController>("animations/hero");
  ASSERT_TRUE(controller) << Problems();
  // Kept by hand, so a parameter newly set by the player has to be added here to be covered. The
  // check goes one way: extra parameters in the controller pass.
  const char* names[] = {"speed",
                         "height_speed",
                         "isGrounded",
                         "isWall",
                         "isInWater",
                         "isClimbLadder",
                         "isClimbing8Ladder",
                         "running",
                         "isSliding",
                         "isClimbOnTop",
                         "hangingRope",
                         "isDragging",
                         "inputX",
                         "inputY",
                         "doubleJump",
                         "finish",
                         "showUp",
                         "hurt",
                         "dead",
                         "doorHideInOut"};
  for (const char* n : names) {
    auto it = std::find_if(controller->parameters.begin(), controller->parameters.end(),
                           [&](const engine::AnimParam& p) { return p.name == n; });
    // EXPECT rather than ASSERT, so one run reports every missing name.
    EXPECT_NE(it, controller->parameters.end()) << n;
  }
}

}  // namespace
}  // namespace game::testing
