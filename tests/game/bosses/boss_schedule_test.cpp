// The first boss's attack schedule and its attacks as the schedule runs them.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "boss_world.h"
#include "engine/core/random.h"
#include "game/bosses/first_boss/boss_attack_fx.h"
#include "game/enemies/special/chasing_stone.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class BossScheduleTest : public BossWorld {
 protected:
  // Steps frames and records every attack start: (the step it came from, the attack).
  std::vector<std::pair<int, Attacks>> RecordAttacks(BOSS_1* boss, int frames) {
    std::vector<std::pair<int, Attacks>> started;
    Boss1AttackOrder* order = boss->boss1AttackOrder.Get();
    Attacks last = Attacks::None;
    int stepOfLast = order->current;
    for (int i = 0; i < frames; ++i) {
      const int before = order->current;
      engine.StepFrames(1);
      if (boss->currentAttack != Attacks::None && boss->currentAttack != last)
        started.emplace_back(before, boss->currentAttack);
      last = boss->currentAttack;
      stepOfLast = order->current;
    }
    (void)stepOfLast;
    return started;
  }
};

// Three steps in order, two of them with a choice: every attack comes from the step that was
// due, the steps run 0, 1, 2 and wrap, and both entries of a two-way step come up.
TEST_F(BossScheduleTest, TheOrderCyclesAndEachStepPicksOnlyFromItsOwnList) {
  MakePlayScene();
  engine::random::Seed(1234);
  const std::vector<std::vector<Attacks>> lists = {
      {Attacks::ThrowStone},
      {Attacks::SpeedAttack, Attacks::SuperAttack},
      {Attacks::FallingObjAttack, Attacks::ThrowStone}};
  std::vector<AttackOrder> steps;
  for (const auto& l : lists) steps.push_back({0.1f, 0.3f, l});
  BOSS_1* boss = MakeBoss(6, steps);
  boss->speedAttackTime = 0.5f;
  boss->attackTimes = 2;
  boss->delayPerAttack = 0.2f;
  boss->Play();
  const auto started = RecordAttacks(boss, 60 * 40);
  ASSERT_GE(started.size(), 12u);
  std::set<Attacks> fromStep1, fromStep2;
  for (size_t i = 0; i < started.size(); ++i) {
    const auto [step, attack] = started[i];
    EXPECT_EQ(step, static_cast<int>(i % 3)) << "attack " << i;
    const auto& list = lists[step];
    EXPECT_NE(std::find(list.begin(), list.end(), attack), list.end())
        << "attack " << i << " " << AttackName(attack) << " is not in step " << step;
    if (step == 1) fromStep1.insert(attack);
    if (step == 2) fromStep2.insert(attack);
  }
  EXPECT_EQ(fromStep1.size(), 2u);
  EXPECT_EQ(fromStep2.size(), 2u);
}

// The schedule waits: for the player in sight, for the punch and the knock-back to end, and for
// play; a step of None, or an attack with nowhere to go, passes on to the next step.
TEST_F(BossScheduleTest, TheScheduleWaitsForSightAndPlayAndSkipsAttacksWithNowhereToGo) {
  MakePlayScene();
  BOSS_1* boss = MakeBoss(6, {{0.1f, 0.1f, {Attacks::None}},
                              {0.1f, 0.1f, {Attacks::Disappear}},
                              {0.1f, 0.1f, {Attacks::FlyingAttack}},
                              {0.1f, 0.1f, {Attacks::ThrowStone}}});
  Boss1AttackOrder* order = boss->boss1AttackOrder.Get();
  boss->checkTargetHelper->size = {1, 1};  // the player at x 0 is out of sight
  boss->Play();
  Wait(2);
  EXPECT_FALSE(boss->isPlayerInRange);
  EXPECT_EQ(order->current, 0);

  boss->checkTargetHelper->size = {80, 8};
  gm->State = GameState::Pause;
  Wait(1);
  EXPECT_EQ(order->current, 0) << "no step runs while the game is not Playing";
  gm->State = GameState::Playing;
  // None, then Disappear and the flight with no points: each passes on without hanging, and
  // after the throw of the last step the order wraps to the first.
  bool reachedLast = false, wrapped = false;
  for (int i = 0; i < 180 && !wrapped; ++i) {
    engine.StepFrames(1);
    EXPECT_FALSE(boss->disapearing);
    EXPECT_FALSE(boss->isFlyingAttack);
    reachedLast |= order->current == 3;
    wrapped = reachedLast && order->current == 0;
  }
  EXPECT_TRUE(wrapped);
}

// Thrown stones: five stacked 0.5 apart, aimed at the player's position raised by 2, 1, 0,
// −1 and −2, and removed after their time to live.
TEST_F(BossScheduleTest, AThrowSpreadsFiveStonesAroundThePlayer) {
  MakePlayScene();
  engine::SceneObject* tpl = Effect("Stone");
  tpl->AddComponent<ChasingStone>();
  BOSS_1* boss = MakeBoss(6);
  engine::SceneObject* ap = engine.CreateObject("AttackPoint", boss->Owner());
  ap->SetLocalPosition({0.5f, 1, 0});
  boss->attackPoint = ap;
  boss->Stone = tpl;
  boss->useTrack = true;
  boss->ts_timeToLive = 2;
  boss->Play();
  Wait(0.6f);
  const Vec3 player = P()->Owner()->Position();
  boss->AnimThrowAttack();
  std::vector<ChasingStone*> stones;
  for (engine::SceneObject* o : engine.AllObjects())
    if (o->Name() == "Stone" && !o->IsTemplate() && !o->IsRemoved())
      stones.push_back(o->GetComponent<ChasingStone>());
  ASSERT_EQ(stones.size(), 5u);
  const Vec3 at = ap->Position();
  for (int i = 0; i < 5; ++i) {
    const Vec3 s = stones[i]->Owner()->Position();
    EXPECT_NEAR(s.y, at.y + 0.5f * i, 1e-4f);
    const Vec2 aim{player.x - s.x, player.y + static_cast<float>(2 - i) - s.y};
    const float len = std::sqrt(aim.x * aim.x + aim.y * aim.y);
    EXPECT_NEAR(stones[i]->direction.x, aim.x / len, 1e-4f) << "stone " << i;
    EXPECT_NEAR(stones[i]->direction.y, aim.y / len, 1e-4f) << "stone " << i;
  }
  Wait(2.1f);
  EXPECT_EQ(CountActive("Stone"), 0);
}

// A game over in the middle of an attack leaves no flag behind that would hold the boss or its
// schedule for good: the dash, the hover before a dive (which makes the boss unhurtable), the
// idle pause and the boomerang in flight all end.
TEST_F(BossScheduleTest, AGameOverInTheMiddleOfAnAttackLeavesNothingHalfDone) {
  MakePlayScene();
  engine::SceneObject* boomerang = Effect("Boomerang");
  BOSS_1* boss = MakeBoss(6);
  engine::SceneObject* points = engine.CreateObject("FlyPoints");
  engine::SceneObject* p1 = engine.CreateObject("P1", points);
  p1->SetPosition({6, 4, 0});
  boss->flyPointGroup = points;
  boss->BA_bullet = boomerang;
  boss->BA_bulletSpeed = 30;
  boss->waitingBeforeAttack = 5;
  boss->health = 10;
  boss->OnStart();  // the point group was set after the first frame
  boss->Play();
  Wait(0.6f);

  boss->SpeedAttackCoAction();
  Wait(0.2f);
  ASSERT_TRUE(boss->isAttackSpeed);
  boss->IGameOver();
  EXPECT_FALSE(boss->isAttackSpeed);
  EXPECT_FLOAT_EQ(boss->mulSpeed, 1);

  boss->FlyingAttackCoAction(false, false);
  Wait(3);
  ASSERT_TRUE(boss->isFlyingAttackPrepare);
  boss->IGameOver();
  EXPECT_FALSE(boss->isFlyingAttackPrepare);
  EXPECT_FALSE(boss->isFlyingAttack);
  boss->TakeDamage(3, {}, nullptr, {});
  EXPECT_EQ(boss->currentHealth, 7) << "the boss can be hurt again";

  boss->BoomerangAttackCoAction();
  boss->AnimBoomerang();
  Wait(0.5f);
  ASSERT_EQ(CountActive("Boomerang"), 1);
  boss->IGameOver();
  Wait(0.1f);
  EXPECT_EQ(CountActive("Boomerang"), 0);
  EXPECT_FALSE(boss->isBoomerangeAttacking);
  EXPECT_TRUE(boss->moving);
  EXPECT_FALSE(boss->isKnockingBack);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

class BossPartsTest : public BossWorld {};

// A homing stone follows the player until it is within 0.1 and then flies on straight; a plain
// one keeps the line it was aimed along; any damage breaks it.
TEST_F(BossPartsTest, ThrownStonesHomeOrFlyStraightAndBreakOnDamage) {
  MakePlayScene();
  for (const bool homing : {true, false}) {
    SCOPED_TRACE(homing);
    engine::SceneObject* o = engine.CreateObject("Stone");
    o->SetPosition({6, 3, 0});
    auto* stone = o->AddComponent<ChasingStone>();
    stone->speedMin = stone->speedMax = 6;
    stone->Init(2, 0, homing);
    const Vec2 aim = stone->direction;
    engine.StepFrames(1);
    P()->Owner()->SetPosition({0, 5, 0});  // the player moves away after the throw
    bool closed = false;
    for (int i = 0; i < 120 && !closed; ++i) {
      engine.StepFrames(1);
      const Vec3 s = o->Position(), p = P()->Owner()->Position();
      closed = std::hypot(s.x - p.x, s.y - p.y) < 0.2f;
    }
    EXPECT_EQ(closed, homing);
    engine.StepFrames(5);
    if (homing) {
      EXPECT_FALSE(stone->isChasingPlayer);
    }
    EXPECT_FLOAT_EQ(stone->direction.x, aim.x) << "the aimed line is kept";
    stone->TakeDamage(1, {}, nullptr, {});
    EXPECT_FALSE(o->ActiveSelf());
    P()->Owner()->SetPosition({0, 0.8f, 0});
  }
}

// An attack effect lasts its time, then fades out over a second and is removed.
TEST_F(BossPartsTest, AnAttackEffectFadesAfterItsTimeAndIsRemoved) {
  MakePlayScene();
  engine::SceneObject* o = engine.CreateObject("AttackFx");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  auto* fx = o->AddComponent<BossAttackFx>();
  fx->time = 0.5f;
  const engine::Ref<BossAttackFx> ref = fx;
  Wait(0.4f);
  EXPECT_FLOAT_EQ(sprite->material.color.a, 1);
  Wait(0.6f);
  EXPECT_LT(sprite->material.color.a, 1) << "fading";
  EXPECT_TRUE(ref);
  Wait(0.6f);
  EXPECT_FALSE(ref) << "removed a second after its time ran out";
}

}  // namespace
}  // namespace game::testing
