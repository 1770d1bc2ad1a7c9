/*
 * Drives the smart enemies' parts in a small simulated play scene: the sight sensor, the attack
 * cooldowns, the spawning of minions, the bomber and the grounded patrol. A test adds a component
 * to a bare object or makes a whole enemy, sets its public fields, then calls it directly or steps
 * frames and reads the resulting state. Fields are set before the first step, so the component
 * starts with the test's values. The hero of the shared scene stands near x 0 and is found through
 * its layer mask.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "fight_world.h"
#include "game/enemies/smart/check_target_helper.h"
#include "game/enemies/smart/enemy_bomber_attack.h"
#include "game/enemies/smart/enemy_call_minion.h"
#include "game/enemies/smart/enemy_melee_attack.h"
#include "game/enemies/smart/enemy_range_attack.h"
#include "game/enemies/smart/smart_enemy_grounded.h"

namespace game::testing {
namespace {

using engine::Vec2;

class SmartTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    P()->blinking = 0;
  }
  static engine::LayerMask PlayerMask() { return engine::LayerMask::Bit(kPlayerLayer); }
};

TEST_F(SmartTest, TheSightSensorSeesOnlyAheadWithinItsShape) {
  // The hero's box spans x -0.4..0.4, y 0..1.4; the fan reaches 5 ahead and spreads 5 high.
  struct Case {
    const char* name;
    CheckTargetHelper::CheckTargetType type;
    float enemyX;
    int dir;
    bool sees;
    float eyeY = 1;
    float turn = 0;  // degrees about z: the fan spreads along the eye's up
  };
  using T = CheckTargetHelper::CheckTargetType;
  // The limits follow from the fan's size. The hero's near edge is at 0.4, so a reach of 5 touches
  // it from 5.39 (tip at 0.39) but not from 5.45. The lowest line drops 2.5 over 5, so from x 3
  // and height 2.6 it is at 1.3 above the near edge, under the head at 1.4; from 3.3 it is still
  // at 1.6 above the far edge. Turned by 90 degrees, the spread adds 2.5 to the reach: 7.8 - 7.5 =
  // 0.3 hits, 8.2 - 7.5 = 0.7 misses.
  const Case cases[] = {
      {"fan ahead", T::LookAHead, 3, -1, true},
      {"fan behind", T::LookAHead, 3, 1, false},
      {"fan too far", T::LookAHead, 9, -1, false},
      {"fan tip just inside", T::LookAHead, 5.39f, -1, true},
      {"fan tip just short", T::LookAHead, 5.45f, -1, false},
      {"fan's lowest line grazes the head", T::LookAHead, 3, -1, true, 2.6f},
      {"fan passes over the head", T::LookAHead, 3, -1, false, 3.3f},
      {"turned fan spreads along x", T::LookAHead, 7.8f, -1, true, 1, 90},
      {"turned fan short of the hero", T::LookAHead, 8.2f, -1, false, 1, 90},
      {"circle near", T::Circle, 2, 1, true},
      {"circle far", T::Circle, 8, 1, false},
      {"box near", T::Box, 2, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* o = engine.CreateObject("Eye");
    o->SetPosition({c.enemyX, c.eyeY, 0});
    o->SetRotation(engine::Quat::Euler(0, 0, c.turn));
    auto* s = o->AddComponent<CheckTargetHelper>();
    s->checkTargetType = c.type;
    s->targetLayer = PlayerMask();
    EXPECT_EQ(s->CheckTarget(c.dir) != nullptr, c.sees);
    // Given the sensor's own distance, the manual check has to agree with the fan; the circle and
    // box have no such counterpart here.
    if (c.type == T::LookAHead) {
      EXPECT_EQ(s->CheckTargetManual(c.dir, s->detectDistance), c.sees);
    }
    engine.Remove(o);
  }
}

TEST_F(SmartTest, ModuleCooldowns) {
  engine::SceneObject* o = engine.CreateObject("Attacker");
  auto* range = o->AddComponent<EnemyRangeAttack>();
  auto* melee = o->AddComponent<EnemyMeleeAttack>();
  engine.StepFrames(1);
  EXPECT_TRUE(range->AllowAction());
  EXPECT_FALSE(range->AllowAction());  // the cooldown starts when allowed
  EXPECT_TRUE(melee->AllowAction());
  // Melee is closed after its attack has run, whereas the range module above closed merely by
  // being asked. Calling AllowAction on the range module just to look would therefore spend its
  // turn.
  melee->Action();
  EXPECT_FALSE(melee->AllowAction());
  Wait(1.1f);
  EXPECT_TRUE(melee->AllowAction());
  // At 1.1 s melee is ready again and range is not; range follows by 2.1 s, so the two cooldowns
  // differ and run separately.
  EXPECT_FALSE(range->AllowAction());
  Wait(1.0f);
  EXPECT_TRUE(range->AllowAction());
}

TEST_F(SmartTest, MinionsLandOnTheGroundInFront) {
  engine::SceneObject* o = engine.CreateObject("Caller");
  o->SetPosition({20, 0.5f, 0});
  auto* call = o->AddComponent<EnemyCallMinion>();
  call->minion = Effect("Minion");
  call->layerAsGround = GroundMask();
  engine.StepFrames(1);
  for (bool right : {true, false}) {
    call->CallMinion(right);
    // The spawn must have finished inside the call, otherwise the last list entry would be missing
    // or belong to the previous round.
    ASSERT_FALSE(call->isSpawning);
    engine::SceneObject* m = call->listEnemy.back().Get();
    ASSERT_NE(m, nullptr);
    // Mirrors the offset for the left side, so one range of 1 to 3 units in front serves both
    // directions.
    const float dx = (m->Position().x - 20) * (right ? 1 : -1);
    EXPECT_GE(dx, 1);
    EXPECT_LE(dx, 3);
    EXPECT_NEAR(m->Position().y, 0.1f, 0.02f);
  }
  EXPECT_EQ(call->numberEnemyLive(), 2);
  call->numberMinionMax = 2;
  EXPECT_FALSE(call->CanCallMinion());

  // Over a pit it retries until there is ground.
  o->SetPosition({500, 0.5f, 0});
  // The limit of 2 is still reached, yet the call starts spawning: CallMinion does not check it,
  // so callers ask CanCallMinion first.
  call->CallMinion(true);
  EXPECT_TRUE(call->isSpawning);
}

TEST_F(SmartTest, ABomberWithoutABombSaysSoAndNeverExplodes) {
  engine::SceneObject* o = engine.CreateObject("Bomber");
  o->SetPosition({1, 1, 0});
  auto* b = o->AddComponent<EnemyBomberAttack>();
  b->targetPlayer = PlayerMask();
  engine.StepFrames(1);
  b->Attack();
  engine.StepFrames(2);
  EXPECT_FALSE(b->allowCheckTarget);
  EXPECT_FALSE(b->isBlowingUp);
}

TEST_F(SmartTest, APatrollingEnemyWaitsAtItsLimitThenTurns) {
  SmartEnemyGrounded* e = MakeEnemy<SmartEnemyGrounded>(30, "Smart", false);
  e->attackType = ATTACKTYPE::NONE;
  e->waitingTurn = 0.5f;
  engine.StepFrames(1);
  EXPECT_TRUE(e->isFacingRight());  // no turn on its first frame: it faces right
  float maxX = -99;
  for (int i = 0; i < 180; ++i) {
    engine.StepFrames(1);
    maxX = std::max(maxX, e->Owner()->Position().x);
  }
  EXPECT_NEAR(maxX, 33, 0.4f);
  EXPECT_FALSE(e->isFacingRight());
  // Facing left is not enough: it must also have walked back over half a unit from its furthest
  // point.
  EXPECT_LT(e->Owner()->Position().x, maxX - 0.5f);
}

}  // namespace
}  // namespace game::testing
