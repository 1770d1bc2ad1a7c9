/*
 * Steps the walking, flying, hanging and jumping enemies through simulated frames and checks how
 * they move, take damage, die and come back. Tests place an enemy, let one frame run so that it
 * initialises itself, and then change its fields, hit it with TakeDamage or move the player.
 * Movement is judged by the extremes reached over many frames, and timed states by samples shortly
 * before and after the expected moment. The last test runs several kinds through the same pause
 * and resume cycle, using a table of functions that create them.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/physics/physics.h"
#include "fight_world.h"
#include "game/enemies/smart/smart_enemy_grounded.h"
#include "game/enemies/walkers/aim_helper_enemy.h"
#include "game/enemies/walkers/bird_ai.h"
#include "game/enemies/walkers/detect_monster_falling.h"
#include "game/enemies/walkers/enemy_ai.h"
#include "game/enemies/walkers/fish_ai.h"
#include "game/enemies/walkers/monster_iv.h"
#include "game/enemies/walkers/monster_simple_ai.h"
#include "game/enemies/walkers/monster_snail.h"
#include "game/level/mechanisms/block.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class WalkersTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    P()->blinking = 0;
  }

  // A controller with the bools and triggers the walkers set.
  static std::shared_ptr<engine::AnimationController> Params() {
    auto c = Triggers({"die", "shake"});
    c->parameters.push_back({"hit", engine::ParamType::Bool, 0});
    c->parameters.push_back({"speed", engine::ParamType::Float, 0});
    return c;
  }

  // MakeEnemy takes just an x, so the height is set here, before the first frame, and the enemy
  // starts from the wanted place. That frame has already run on return: fields set by the caller
  // afterwards take effect from the second frame.
  template <class W>
  W* Walker(Vec2 at) {
    W* w = MakeEnemy<W>(at.x, "Walker", false);
    w->Owner()->SetPosition({at.x, at.y, 0});
    engine.StepFrames(1);
    return w;
  }
  static float X(const engine::Component* c) { return c->Owner()->Position().x; }
  static float Yof(const engine::Component* c) { return c->Owner()->Position().y; }
};

TEST_F(WalkersTest, AWalkerTurnsAtALedgeInsteadOfFalling) {
  Box("Shelf", {30, 2}, {4, 1});  // top at 2.5, x from 28 to 32
  EnemyAI* w = Walker<EnemyAI>({30, 3.0f});
  // With patrol limits off, the edges of the shelf are what is left to turn it.
  w->usePatrol = false;
  // Both start far outside the expected range on the wrong side, so the first frame replaces them.
  float minX = 99, maxX = -99;
  int turns = 0;
  float lastDir = w->_direction.x;
  for (int i = 0; i < 360; ++i) {
    engine.StepFrames(1);
    minX = std::min(minX, X(w));
    maxX = std::max(maxX, X(w));
    if (w->_direction.x != lastDir) ++turns, lastDir = w->_direction.x;
  }
  // Two turns mean it met both edges; a walker stuck at one end would pass the position checks
  // alone.
  EXPECT_GE(turns, 2);
  EXPECT_GT(minX, 27.5f);
  EXPECT_LT(maxX, 32.5f);
  EXPECT_NEAR(Yof(w), 3.0f, 0.05f);
  // The sprite is mirrored with every turn.
  EXPECT_EQ(w->Owner()->LocalScale().x > 0, w->_direction.x < 0);
}

TEST_F(WalkersTest, InTheAirTheLedgeTestDoesNotTurnIt) {
  EnemyAI* w = Walker<EnemyAI>({40, 6});
  w->usePatrol = false;
  for (int i = 0; i < 20; ++i) {
    engine.StepFrames(1);
    // There is no ground below the front edge here either, so a ledge test that ignored being
    // airborne would flip the direction. Asserting per frame also catches a double flip that ends
    // at -1 again.
    ASSERT_EQ(w->_direction.x, -1) << "frame " << i;
  }
  // Confirms that it really was falling during those frames.
  EXPECT_LT(Yof(w), 6);
}

TEST_F(WalkersTest, PatrolLimitsAreLeftAndRightOfTheStart) {
  EnemyAI* w = Walker<EnemyAI>({20, 0.5f});
  float minX = 99, maxX = -99;
  for (int i = 0; i < 600; ++i) {
    engine.StepFrames(1);
    minX = std::min(minX, X(w));
    maxX = std::max(maxX, X(w));
  }
  // From a start at 20 the limits lie 2 to the left and 3 to the right. They differ, so swapped
  // sides would show.
  EXPECT_NEAR(minX, 18, 0.3f);
  EXPECT_NEAR(maxX, 23, 0.3f);
}

TEST_F(WalkersTest, HitCountingHealthAndTheHitProtection) {
  struct Case {
    const char* name;
    EnemyAI::HealthType type;
    int maxHits;
    float health;
    float damage;
    bool fromBlock;
    bool dead;
  };
  // Traced: 2 hits less 1 leaves 1 whatever the damage, and 1 less 1 kills even at 0.1. With
  // health, 50 - 30 = 20 survives and 50 - 50 = 0 is already dead. The block would leave 500 - 1 =
  // 499, yet it kills.
  const Case cases[] = {
      {"one hit of any damage counts once", EnemyAI::HealthType::HitToKill, 2, 0, 500, false,
       false},
      {"last hit kills", EnemyAI::HealthType::HitToKill, 1, 0, 0.1f, false, true},
      {"health keeps it alive", EnemyAI::HealthType::HealthAmount, 1, 50, 30, false, false},
      {"health runs out", EnemyAI::HealthType::HealthAmount, 1, 50, 50, false, true},
      {"a block kills whatever is left", EnemyAI::HealthType::HealthAmount, 1, 500, 1, true, true},
  };
  engine::SceneObject* brick = Box("Brick", {0, 20}, {1, 1});
  // The Block component on the instigator is what tells this brick from an ordinary attacker; the
  // box itself is kept high above the walkers.
  brick->AddComponent<Block>();
  float x = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh enemy 6 units further on, at 16, 22 and so on, so earlier ones are
    // not in its way.
    EnemyAI* w = MakeEnemy<EnemyAI>(x += 6, "Walker", false);
    w->healthType = c.type;
    w->maxHitToKill = c.maxHits;
    w->health = c.health;
    engine.StepFrames(1);
    w->TakeDamage(c.damage, {0, 0}, c.fromBlock ? brick : P()->Owner(), {});
    EXPECT_EQ(w->isDead, c.dead);
  }

  // A second hit within 0.3 s is ignored; after it, it counts.
  EnemyAI* w = MakeEnemy<EnemyAI>(60, "Walker", false);
  w->maxHitToKill = 2;
  engine.StepFrames(1);
  w->TakeDamage(1, {0, 0}, P()->Owner(), {});
  // The hits fall at 0, 0.2 and 0.35 s. If the second one counted, 2 - 2 = 0 would have killed it,
  // so the 1 left shows that it was dropped.
  Wait(0.2f);
  w->TakeDamage(1, {0, 0}, P()->Owner(), {});
  EXPECT_EQ(w->currentHitLeft, 1);
  Wait(0.15f);
  w->TakeDamage(1, {0, 0}, P()->Owner(), {});
  EXPECT_TRUE(w->isDead);
  // The collider goes off with the death itself, before another frame runs.
  EXPECT_FALSE(w->Owner()->GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(WalkersTest, AKnockBackFollowsThePlayersFacingThenWalkingResumes) {
  EnemyAI* w = Walker<EnemyAI>({8, 0.5f});
  // Leaves hits to spare, because this test needs a walker that survives the blow and is pushed.
  w->currentHitLeft = 3;
  w->TakeDamage(1, {4, 0}, P()->Owner(), {});
  // While it is pushed, walking is switched off, so the walker's own movement does not overwrite
  // the knock-back speed.
  EXPECT_FALSE(w->isPlaying);
  EXPECT_FLOAT_EQ(w->velocity.x, 4);  // the player faces right
  Wait(0.4f);
  EXPECT_TRUE(w->isPlaying);
}

TEST_F(WalkersTest, ASnailHidesShakesAndComesBackWhole) {
  MonsterSnail* s = MakeEnemy<MonsterSnail>(12, "Snail", false);
  s->maxHitToKill = 2;
  s->timeBackToAlive = 2;
  s->healthType = EnemyAI::HealthType::HealthAmount;  // a snail always counts hits
  auto* a = s->Owner()->AddComponent<engine::Animator>();
  a->controller = Params();
  // The first frame both links the animator and forces the health type back to hit counting, so it
  // must run before the hit.
  engine.StepFrames(1);
  EXPECT_EQ(s->healthType, EnemyAI::HealthType::HitToKill);

  s->TakeDamage(5, {0, 0}, P()->Owner(), {});
  EXPECT_TRUE(s->isSocking);
  EXPECT_TRUE(a->GetBool("hit"));
  const float x = X(s);
  // With timeBackToAlive at 2, the shake is due at 1 s and the return at 2 s. The samples at 0.9,
  // 1.1 and 2.1 s bracket both moments.
  Wait(0.9f);
  EXPECT_FALSE(a->IsTriggerSet("shake"));
  Wait(0.2f);  // timeBackToAlive − 1 seconds in
  EXPECT_TRUE(a->IsTriggerSet("shake"));
  EXPECT_NEAR(X(s), x, 0.3f);  // still in its shell
  Wait(1.0f);
  EXPECT_FALSE(s->isSocking);
  EXPECT_FALSE(a->GetBool("hit"));
  // Coming back restores the full count, so one more hit hides it again instead of killing it.
  EXPECT_EQ(s->currentHitLeft, 2);

  // Hit twice again: hidden by the first, finished by the second.
  s->TakeDamage(1, {0, 0}, P()->Owner(), {});
  // Longer than the 0.3 s hit protection, or the second hit would be ignored, and shorter than the
  // 2 s after which the snail recovers its hits.
  Wait(0.4f);
  EXPECT_TRUE(s->isSocking);
  s->TakeDamage(1, {0, 0}, P()->Owner(), {});
  EXPECT_TRUE(s->isDead);
  engine.StepFrames(1);
  EXPECT_EQ(CountActive("Snail"), 0);
}

TEST_F(WalkersTest, ABirdFacesThePlayerWhileApproachingAndHoversClose) {
  BirdAI* b = Walker<BirdAI>({6, 4});
  // Without gravity, any loss of height comes from the chase. The automatic start is off too, so
  // the chase begins exactly at StartChasing.
  b->gravity = 0;
  b->chasePlayer = false;
  b->StartChasing();
  const Vec3 start = b->Owner()->Position();
  engine.StepFrames(30);
  const Vec3 mid = b->Owner()->Position();
  EXPECT_LT(mid.x, start.x);
  EXPECT_LT(mid.y, start.y);
  EXPECT_GT(b->Owner()->LocalScale().x, 0);  // left of the bird: positive scale
  Wait(5);
  const Vec3 p = P()->Owner()->Position();
  const Vec3 near = b->Owner()->Position();
  const Vec2 d{near.x - p.x, near.y - p.y};
  // The bird stops inside a finish distance of 0.5; the extra 0.06 is tolerance.
  EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 0.5f + 0.06f);
  engine.StepFrames(10);
  // Compared exactly, since even a tiny jitter around the player would mean that it is still
  // steering.
  EXPECT_EQ(b->Owner()->Position().x, near.x);  // within finishDistance it stays still
  EXPECT_EQ(b->Owner()->Position().y, near.y);
}

TEST_F(WalkersTest, ABirdStartsItsChaseWhenThePlayerComesNear) {
  BirdAI* b = Walker<BirdAI>({30, 0.5f});
  b->detectDistance = 5;
  engine.StepFrames(10);
  EXPECT_FALSE(b->isChasing);
  // Brings it from 30 units away to about 4, inside the detect distance of 5.
  b->Owner()->SetPosition({4, 0.5f, 0});
  engine.StepFrames(2);
  EXPECT_TRUE(b->isChasing);
}

TEST_F(WalkersTest, AimAngles) {
  struct Case {
    Vec2 to;
    float angle;
  };
  // The angles are in degrees, counter-clockwise from the right. Straight down is -90 and not 270,
  // and a target on the shooter itself gives 0.
  const Case cases[] = {{{0, 5}, 90}, {{-3, 0}, 180}, {{2, 0}, 0}, {{0, -1}, -90}, {{0, 0}, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(AimHelperEnemy::Aim({0, 0}, c.to, true), c.angle, 1e-3f);
    // The result is also kept in a static shared by every user, so it holds just the latest aim.
    EXPECT_NEAR(AimHelperEnemy::shootAngle, c.angle, 1e-3f);
  }
}

TEST_F(WalkersTest, TheHangingMonsterDropsOnlyWhenThePlayerEntersItsTrigger) {
  engine::SceneObject* m = engine.CreateObject("Hanging");
  m->SetPosition({10, 6, 0});
  auto* body = m->AddComponent<engine::Rigidbody>();
  // A kinematic body ignores gravity, which is what keeps the monster hanging until the zone
  // releases it.
  body->bodyType = engine::BodyType::Kinematic;
  m->AddComponent<engine::BoxCollider>()->size = {1, 1};
  MonsterIV* monster = m->AddComponent<MonsterIV>();
  // Spans x 9 to 11 and y 0 to 2, below the monster at height 6, so the monster does not trip it.
  engine::SceneObject* zone = Zone("Release", {10, 1}, {2, 2}, "Untagged");
  zone->AddComponent<DetectMonsterFalling>()->monsterIV = body;
  engine.StepFrames(30);
  EXPECT_TRUE(body->IsKinematic());
  EXPECT_FALSE(zone->IsRemoved());

  P()->Owner()->SetPosition({10, 0.8f, 0});
  engine.StepFrames(5);
  EXPECT_FALSE(body->IsKinematic());
  // The zone goes away once it has released the monster, so it works a single time.
  EXPECT_EQ(CountActive("Release"), 0);
  engine.StepFrames(30);
  EXPECT_LT(m->Position().y, 6);

  monster->TakeDamage(1, {0, 0}, nullptr, {});
  EXPECT_FALSE(m->ActiveSelf());
}

TEST_F(WalkersTest, AFishIsDestroyedByAnyHitAndPutBackOnRespawn) {
  engine::SceneObject* f = engine.CreateObject("Fish");
  f->SetPosition({5, 2, 0});
  FishAI* fish = f->AddComponent<FishAI>();
  fish->DestroyEffect = Effect("Splash");
  // The first frame records height 2 as the home position; moving the fish before it would make 4
  // the place it returns to.
  engine.StepFrames(1);
  f->SetPosition({5, 4, 0});  // mid-jump
  fish->TakeDamage(0, {0, 0}, nullptr, {});
  // Deactivated and not removed, which is why the same object can be brought back by the respawn
  // call below.
  EXPECT_FALSE(f->ActiveSelf());
  EXPECT_EQ(CountActive("Splash"), 1);
  fish->OnPlayerRespawnInThisCheckPoint(nullptr, P());
  EXPECT_TRUE(f->ActiveSelf());
  EXPECT_EQ(f->Position().y, 2);
}

TEST_F(WalkersTest, TheSimpleMonsterAnimatesAndJumpsThroughTheGroundWhenKilled) {
  MonsterSimpleAI* m = MakeEnemy<MonsterSimpleAI>(14, "Slime", false);
  auto* a = m->Owner()->AddComponent<engine::Animator>();
  a->controller = Params();
  engine.StepFrames(20);
  EXPECT_GT(a->GetFloat("speed"), 0.5f);
  m->TakeDamage(1, {0, 0}, P()->Owner(), {});
  EXPECT_TRUE(m->isDead);
  EXPECT_TRUE(a->IsTriggerSet("die"));
  Wait(0.5f);
  // Below 0.5, the height at which walkers stand on the floor, so the dead body no longer collides
  // with the ground.
  EXPECT_LT(Yof(m), 0.5f);  // fell through the floor after its hop
  Wait(0.6f);
  EXPECT_EQ(CountActive("Slime"), 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Every walker kind, and the smart enemy, stands still while the game is not being played
// (paused, lost, won) and walks on when play resumes.
TEST_F(WalkersTest, EveryKindFreezesOutsidePlay) {
  // Walker is a template, so each kind needs its own function; returning the common Component type
  // lets one loop drive them.
  const std::vector<std::pair<const char*, std::function<engine::Component*(float)>>> kinds = {
      {"EnemyAI",
       [this](float x) {
         return Walker<EnemyAI>({x, 0.5f});
       }},
      {"MonsterSimpleAI",
       [this](float x) {
         return Walker<MonsterSimpleAI>({x, 0.5f});
       }},
      {"MonsterSnail",
       [this](float x) {
         return Walker<MonsterSnail>({x, 0.5f});
       }},
      {"BirdAI",
       [this](float x) {
         return Walker<BirdAI>({x, 3});
       }},
      {"SmartEnemyGrounded",
       [this](float x) {
         return Walker<SmartEnemyGrounded>({x, 0.5f});
       }},
  };
  float x = 20;
  for (const auto& [name, make] : kinds) {
    SCOPED_TRACE(name);
    engine::Component* w = make(x += 20);
    // Keeps the bird from sinking to the floor, so it goes on flying while its x is watched.
    if (auto* bird = dynamic_cast<BirdAI*>(w)) bird->gravity = 0;
    for (GameState s : {GameState::Pause, GameState::GameOver, GameState::Success}) {
      // Play is resumed before every stop, so each state has to halt an enemy that was moving and
      // not one still frozen from the state before.
      gm->State = GameState::Playing;
      Wait(0.3f);
      gm->State = s;
      // One frame lets the new state take effect before the resting position is sampled.
      engine.StepFrames(1);
      const float before = X(w);
      Wait(0.5f);
      EXPECT_NEAR(X(w), before, 1e-4f) << static_cast<int>(s);
    }
    gm->State = GameState::Playing;
    const float before = X(w);
    Wait(0.5f);
    // The distance is taken without its sign, as the enemy may have turned during the earlier
    // stretches.
    EXPECT_GT(std::fabs(X(w) - before), 0.2f);
  }
}

}  // namespace
}  // namespace game::testing
