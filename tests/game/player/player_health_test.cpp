/*
 * Checks what a hit does to the player's health, velocity, blinking and play state. Tests call
 * MakePlayScene themselves, then hit the player directly with TakeDamage or
 * TakeDamageFromContactEnemy. A hit starts a blink that blocks later hits, so a test that needs
 * another one must wait the blink out or clear it.
 */
#include <string>

#include "world.h"

namespace game::testing {
namespace {

using engine::Vec3;

class PlayerHealthTest : public World {
 protected:
  // Places the enemy relative to the player's current position, so the play scene must exist
  // first. A positive dx is to the player's right.
  engine::SceneObject* Enemy(float dx) {
    engine::SceneObject* o = engine.CreateObject("Enemy");
    o->SetPosition(P()->Owner()->Position() + Vec3{dx, 0, 0});
    return o;
  }
};

TEST_F(PlayerHealthTest, StrongHitsPushAwayFromTheInstigatorsSide) {
  struct Case {
    // side is the enemy's x offset; pushX is the velocity.x expected after the hit, 0 meaning no
    // push.
    float damage, side, pushX;
    int health;
  };
  const Case cases[] = {
      {30, +2, -10, 970},   // from the right: pushed left
      {30, -2, +10, 970},   // from the left: pushed right
      {30, 0, +10, 970},    // level with the player: pushed right
      {29.9f, +2, 0, 971},  // below the knock-back damage; 29.9 costs 29
      {29, -2, 0, 971},
  };
  MakePlayScene();
  for (const Case& c : cases) {
    // All rows share one player, so the blink left by the previous row has to be ended or it would
    // swallow this hit.
    P()->StopAllRoutines();
    P()->isBlinking = false;
    P()->Health = 1000;
    P()->velocity = Vec3{};
    P()->TakeDamage(c.damage, {0, 0}, Enemy(c.side), P()->Owner()->Position());
    EXPECT_EQ(P()->Health, c.health) << c.damage << " from " << c.side;
    EXPECT_FLOAT_EQ(P()->velocity.x, c.pushX) << c.damage << " from " << c.side;
    EXPECT_TRUE(P()->isBlinking);
  }
}

TEST_F(PlayerHealthTest, BlinkingBlocksDamageForTwoPointEightSeconds) {
  MakePlayScene();
  P()->TakeDamage(10, {0, 0}, nullptr, P()->Owner()->Position());
  ASSERT_EQ(P()->Health, 990);
  engine.StepFrames(60);
  // One second in, still blinking. A hit that got through would leave 490 health and push the
  // player left.
  P()->TakeDamage(500, {0, 0}, Enemy(1), P()->Owner()->Position());
  EXPECT_EQ(P()->Health, 990);
  EXPECT_FLOAT_EQ(P()->velocity.x, 0);
  // 60 + 104 = 164 frames and then 170 bracket the end of the blink, which falls at 168 frames.
  engine.StepFrames(104);  // 2.73 s after the hit
  EXPECT_TRUE(P()->isBlinking);
  engine.StepFrames(6);  // 2.83 s
  EXPECT_FALSE(P()->isBlinking);
  EXPECT_EQ(P()->imageCharacterSprite.Get(), nullptr);  // no sprite: blinking still ends
  P()->TakeDamage(10, {0, 0}, nullptr, P()->Owner()->Position());
  EXPECT_EQ(P()->Health, 980);
}

TEST_F(PlayerHealthTest, HitsThatAreIgnoredAndTheOneThatKills) {
  MakePlayScene();
  P()->GodMode = true;
  P()->TakeDamage(5000, {0, 0}, Enemy(1), P()->Owner()->Position());
  EXPECT_EQ(P()->Health, 1000);
  EXPECT_FALSE(P()->isBlinking);
  P()->GodMode = false;
  // Unlike god mode, the shield saves the health but the hit still starts a blink.
  gm->isUsingShield = true;
  P()->TakeDamage(5000, {0, 0}, Enemy(1), P()->Owner()->Position());
  EXPECT_EQ(P()->Health, 1000);
  EXPECT_TRUE(P()->isBlinking);
  gm->isUsingShield = false;
  // Three seconds outlast the blink, which would otherwise block the killing hit.
  engine.StepFrames(180);
  ASSERT_FALSE(P()->isBlinking);
  P()->TakeDamage(1000, {0, 0}, Enemy(1), P()->Owner()->Position());  // exactly to 0
  EXPECT_EQ(P()->Health, 0);
  EXPECT_FALSE(P()->isPlaying);
  EXPECT_EQ(gm->State, GameState::GameOver);
}

TEST_F(PlayerHealthTest, ContactDamageHonoursGoThroughEnemy) {
  MakePlayScene();
  P()->goThroughEnemy = true;
  P()->TakeDamageFromContactEnemy(50, {3, 4}, Enemy(1), false);
  EXPECT_EQ(P()->Health, 1000);
  // With true as the last argument the hit lands even though goThroughEnemy is set.
  P()->TakeDamageFromContactEnemy(50, {3, 4}, Enemy(1), true);
  EXPECT_EQ(P()->Health, 950);
  EXPECT_FLOAT_EQ(P()->velocity.x, 3);  // the enemy's own push wins over the knock-back
  EXPECT_FLOAT_EQ(P()->velocity.y, 4);
}

}  // namespace
}  // namespace game::testing
