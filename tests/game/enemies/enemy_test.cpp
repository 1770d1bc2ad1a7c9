/*
 * Drives an enemy through damage, contact, death, status effects, detection, start settings and
 * respawn, then checks the health bar alone and attached to an enemy. The tests build objects
 * through the shared fixture, set public fields, call the enemy directly and read the state back,
 * stepping frames where time matters. An enemy made without its first step can still be
 * configured, because start settings take effect on that first frame. Counters in the test enemy
 * tell a hit from a death, which health alone cannot do. Timed behaviour is checked shortly before
 * and shortly after the moment it should happen.
 */
#include <cmath>

#include "engine/core/log.h"
#include "fight_world.h"
#include "game/camera/screen_effects/shaking_helper.h"
#include "game/enemies/health_bar_enemy_new.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// Counts the blasts instead of causing one, so a test can tell a single explosion from a repeated
// one.
class TestBomber : public engine::Component, public IBomberAttack {
 public:
  int blown = 0;
  void BlowUp() override { ++blown; }
};

class EnemyTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    P()->blinking = 0;  // no invulnerable spell between the hits under test
  }
  Vec3 PlayerPos() const { return P()->Owner()->Position(); }
};

// Damage is truncated toward zero; a hit that leaves health still counts as a hit (sound,
// effects, the chase).
TEST_F(EnemyTest, DamageIsTruncatedAndEveryHitShowsItsEffects) {
  struct Case {
    float damage;
    int health;
    int hits;
    int deaths;
  };
  // Traced from 100 health: 0.9 and -0.5 both become 0, so nothing is lost but the hit counts;
  // 29.9 becomes 29 and leaves 71. A killing blow counts as a death and not as a hit. For 2.5e9,
  // which no int can hold, the expected health is -2147483548, written as two subtractions so that
  // each step stays within int.
  const Case cases[] = {{0.9f, 100, 1, 0},
                        {29.9f, 71, 1, 0},
                        {-0.5f, 100, 1, 0},
                        {100, 0, 0, 1},
                        {2.5e9f, 100 - 2147483647 - 1, 0, 1}};
  engine::SceneObject* spark = Effect("Spark");
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Enemies go at x = 3, 5, 7 and so on, leaving a gap between the 1-wide bodies.
    TestEnemy* e = MakeEnemy(3 + 2 * i++);
    e->hitFX = spark;
    e->hitBehavior = HITBEHAVIOR::NONE;
    // Counted afresh for each case, since sparks from earlier cases may still be active.
    const int sparksBefore = CountActive("Spark");
    e->TakeDamage(c.damage, {0, 0}, P()->Owner(), {3, 1, 0});
    EXPECT_EQ(e->currentHealth, c.health);
    EXPECT_EQ(e->hits, c.hits);
    EXPECT_EQ(e->deaths, c.deaths);
    EXPECT_EQ(CountActive("Spark"), sparksBefore + 1);
    EXPECT_EQ(e->isDead, c.deaths == 1);
  }
}

TEST_F(EnemyTest, DamageAfterDeathIsIgnored) {
  TestEnemy* e = MakeEnemy(3);
  e->TakeDamage(100, {0, 0}, nullptr, {});
  e->TakeDamage(100, {0, 0}, nullptr, {});
  // Burn damage takes a different path from a blow, so it is tried on the dead enemy too. If any
  // of the later damage got through, health would fall below 0.
  e->CheckDamagePerFrame(10);
  EXPECT_EQ(e->deaths, 1);
  EXPECT_EQ(e->currentHealth, 0);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
  EXPECT_FALSE(e->isPlaying);
}

TEST_F(EnemyTest, ContactHurtsThePlayerOncePerRateAndPushesItAway) {
  TestEnemy* e = MakeEnemy(3);
  e->makeDamage = 50;
  const Vec2 at = PlayerPos().xy();
  e->OnPlayerContact(CONTACT_POS::Left, at);
  EXPECT_EQ(P()->Health, 950);
  EXPECT_LT(P()->velocity.x, -9.9f);  // the player stands left of the enemy
  // The repeat delay must lie between the two attempts: contact after 6 frames (0.1 s) costs
  // nothing, and contact after 15 frames (0.25 s) takes another 50.
  engine.StepFrames(6);               // 0.1 s
  e->OnPlayerContact(CONTACT_POS::Left, at);
  EXPECT_EQ(P()->Health, 950);
  engine.StepFrames(9);  // 0.25 s after the first
  e->OnPlayerContact(CONTACT_POS::Left, at);
  EXPECT_EQ(P()->Health, 900);
}

TEST_F(EnemyTest, ContactWithoutDamageOrOptedOutHurtsNothing) {
  TestEnemy* quiet = MakeEnemy(3);
  quiet->makeDamage = 0;
  TestEnemy* friendly = MakeEnemy(5);
  friendly->dealDamageToPlayer = false;
  quiet->OnPlayerContact(CONTACT_POS::Right, PlayerPos().xy());
  friendly->OnPlayerContact(CONTACT_POS::Left, PlayerPos().xy());
  friendly->OnPlayerContact(CONTACT_POS::Below, PlayerPos().xy());
  EXPECT_EQ(P()->Health, 1000);
}

TEST_F(EnemyTest, LandingOnTheHeadDealsExactlyOneOrHurtsThePlayer) {
  TestEnemy* soft = MakeEnemy(3);
  soft->makeDamage = 50;
  soft->OnPlayerContact(CONTACT_POS::Above, {3, 1.2f});
  // The second landing comes with no frame in between and still counts, so landings are not held
  // back by the delay that limits contact damage. Two landings take 100 to 98, whatever makeDamage
  // says.
  soft->OnPlayerContact(CONTACT_POS::Above, {3, 1.2f});
  EXPECT_EQ(soft->currentHealth, 98);
  EXPECT_EQ(soft->hits, 2);
  EXPECT_FALSE(soft->isDead);
  EXPECT_EQ(soft->hitPos.x, 3);
  EXPECT_EQ(P()->Health, 1000);

  TestEnemy* hard = MakeEnemy(6);
  // With head kills off, the same landing costs the enemy nothing and the player 50.
  hard->canBeKillOnHead = false;
  hard->makeDamage = 50;
  hard->OnPlayerContact(CONTACT_POS::Above, {6, 1.2f});
  EXPECT_EQ(hard->currentHealth, 100);
  EXPECT_EQ(P()->Health, 950);
}

TEST_F(EnemyTest, BomberBlowsUpWhateverItsDeathBehaviourAndNeverDies) {
  for (DIEBEHAVIOR die : {DIEBEHAVIOR::NORMAL, DIEBEHAVIOR::FALLOUT, DIEBEHAVIOR::BLOWUP}) {
    SCOPED_TRACE(static_cast<int>(die));
    engine::SceneObject* boom = Effect("Boom");
    // Left unstepped so that the bomber attack is attached before the enemy's first frame.
    TestEnemy* e = MakeEnemy(3, "Bomber", false);
    auto* bomber = e->Owner()->AddComponent<TestBomber>();
    engine.StepFrames(1);
    e->attackType = ATTACKTYPE::BOMBER;
    e->dieBehavior = die;
    e->explosionFX = {boom};
    engine::SceneObject* obj = e->Owner();
    e->TakeDamage(500, {0, 0}, nullptr, {});
    EXPECT_EQ(bomber->blown, 1);
    EXPECT_EQ(e->deaths, 0);
    // Removal only marks the object until the next step, which is why the enemy can still be
    // called and read below.
    EXPECT_TRUE(obj->IsRemoved());
    EXPECT_EQ(CountActive("Boom"), 1);
    e->TakeDamage(500, {0, 0}, nullptr, {});  // a blast reaching a second collider
    EXPECT_EQ(bomber->blown, 1);
    engine.StepFrames(1);
    // Clears the copies so the next pass counts its own single "Boom". Templates are skipped
    // because they share the name with their copies.
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == "Boom" && !o->IsTemplate()) engine::Remove(o);
    engine.StepFrames(1);
  }
}

TEST_F(EnemyTest, FallOutDeathThrowsTheBodyUpThroughTheGround) {
  TestEnemy* e = MakeEnemy(3);
  e->dieBehavior = DIEBEHAVIOR::FALLOUT;
  e->TakeDamage(100, {0, 0}, nullptr, {});
  EXPECT_EQ(e->deaths, 1);
  EXPECT_EQ(e->velocity.y, e->deadForce);
  EXPECT_EQ(e->gravity, e->gravityDie);
  // With HandlePhysic off the controller no longer stops the body at the floor, so the upward
  // throw ends in a fall through it.
  EXPECT_FALSE(e->controller->HandlePhysic);
}

TEST_F(EnemyTest, BurningToDeathTakesTheNormalDeathAndRemovesTheBodyWhenTheFireEnds) {
  TestEnemy* e = MakeEnemy(3);
  e->dieBehavior = DIEBEHAVIOR::FALLOUT;
  e->Burning(60, nullptr);
  // If this second call replaced the first, a single tick would take 1000 health.
  e->Burning(1000, nullptr);  // already burning: no change
  EXPECT_EQ(e->damageBurningPerFrame, 60);
  // Burning hurts on each frame: 100 - 60 = 40, then 40 - 60 = -20. Health is not clamped at 0,
  // and the second tick kills.
  engine.StepFrames(2);
  EXPECT_EQ(e->deaths, 1);
  EXPECT_EQ(e->currentHealth, -20);
  EXPECT_EQ(e->velocity.y, 0);  // no fall-out
  EXPECT_TRUE(e->controller->HandlePhysic);
  // An ObjectRef turns false once its object is gone, where a plain pointer would dangle.
  engine::ObjectRef obj = e->Owner();
  Wait(0.9f);
  EXPECT_TRUE(obj);
  Wait(0.2f);
  EXPECT_FALSE(obj);
}

TEST_F(EnemyTest, EffectsReplaceEachOtherAndEndOnTime) {
  TestEnemy* e = MakeEnemy(3, "Shocked", false);
  auto* shake = e->Owner()->AddComponent<ShakingHelper>();
  auto* anim = e->Owner()->AddComponent<engine::Animator>();
  engine.StepFrames(1);
  EXPECT_FALSE(shake->Enabled());  // taken and switched off on the first frame

  // Zero damage keeps health out of this test, so only the change of effect is observed.
  e->Shoking(0, nullptr);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::SHOKING);
  EXPECT_TRUE(shake->Enabled());
  EXPECT_TRUE(shake->isLoop);
  e->Freeze(nullptr);  // unshocks first
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::FREEZE);
  EXPECT_FALSE(shake->isLoop);
  EXPECT_FALSE(shake->Enabled());
  EXPECT_FALSE(static_cast<engine::Component*>(anim)->Enabled());
  // Burning takes over from the freeze straight away, without waiting for the freeze to run out.
  e->Burning(0, nullptr);  // ends the freeze
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::BURNING);
  Wait(1.1f);
  EXPECT_EQ(e->enemyEffect, ENEMYEFFECT::NONE);  // timeBurn − 1

  TestEnemy* ice = MakeEnemy(6, "Ice");
  ice->canBeFreeze = false;
  ice->Freeze(nullptr);
  EXPECT_EQ(ice->enemyEffect, ENEMYEFFECT::NONE);
  ice->canBeFreeze = true;
  ice->Freeze(nullptr);
  Wait(3.9f);
  EXPECT_EQ(ice->enemyEffect, ENEMYEFFECT::FREEZE);
  Wait(0.2f);
  EXPECT_EQ(ice->enemyEffect, ENEMYEFFECT::NONE);  // timeFreeze − 1
}

TEST_F(EnemyTest, ASecondDetectionDuringTheWaitChangesNothing) {
  TestEnemy* e = MakeEnemy(3);
  engine::SceneObject* icon = engine.CreateObject("Icon");
  e->warningIconDetectPlayer = icon;
  e->DetectPlayer(0.5f);
  EXPECT_TRUE(e->isPlayerDetected());
  EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
  EXPECT_TRUE(icon->ActiveSelf());
  // The first wait ends at 0.5 s. Had the second call at 0.25 s restarted it with 0.05 s, the
  // enemy would be walking by 0.3 s; it is still idle at 0.4 s and walks by 0.55 s.
  Wait(0.25f);
  e->DetectPlayer(0.05f);
  e->DismissDetectPlayer();  // does not stop the wait either
  // Dismissing clears the detected flag at once, while the wait runs on and still ends in WALK.
  EXPECT_FALSE(e->isPlayerDetected());
  Wait(0.15f);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::IDLE);
  Wait(0.15f);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
  EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(EnemyTest, AnAttackStartedDuringTheWaitKeepsItsState) {
  TestEnemy* e = MakeEnemy(3);
  e->DetectPlayer(0.2f);
  // The end of the wait must not overwrite a state set meanwhile: at 0.3 s, past the 0.2 s wait,
  // the attack is still on.
  e->SetEnemyState(ENEMYSTATE::ATTACK);
  Wait(0.3f);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
}

TEST_F(EnemyTest, ARushTurnsTowardsThePlayerAndEndsAfterTwoSeconds) {
  TestEnemy* e = MakeEnemy(3);
  e->detectPlayerAct = DETECTPLAYER::RushIntoPlayer;
  ASSERT_TRUE(e->isFacingRight());
  // Even a wait of 0 is followed by a step here before the rush is checked.
  e->DetectPlayer(0);
  engine.StepFrames(1);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::RUSHINTOPLAYER);
  EXPECT_FALSE(e->isFacingRight());  // the player stands to its left
  // The rush aims half a unit above the player's position, and its direction is kept at length 1,
  // so distance does not change it.
  const Vec3 target = PlayerPos() + Vec3{0, 0.5f, 0};
  EXPECT_NEAR(e->rushIntoPlayerPoint.x, target.x, 1e-4f);
  EXPECT_NEAR(e->rushIntoPlayerPoint.y, target.y, 1e-4f);
  const Vec2 d = e->rushIntoPlayerDirection;
  EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 1, 1e-4f);
  EXPECT_LT(d.x, 0);
  engine::ObjectRef obj = e->Owner();
  Wait(1.9f);
  EXPECT_TRUE(obj);
  Wait(0.2f);
  EXPECT_FALSE(obj);
}

TEST_F(EnemyTest, StartActionsAndStartBehaviour) {
  TestEnemy* chaser = MakeEnemy(3, "Chaser", false);
  chaser->startAction = STARTACTION::CHASING;
  chaser->startBehavior = STARTBEHAVIOR::JUMPUP;
  TestEnemy* aimer = MakeEnemy(5, "Aimer", false);
  aimer->startAction = STARTACTION::AIMPLAYER;
  TestEnemy* flyer = MakeEnemy(7, "Flyer", false);
  flyer->enemyType = ENEMYTYPE::FLY;
  engine.StepFrames(1);
  EXPECT_TRUE(chaser->isPlayerDetected());
  EXPECT_EQ(chaser->velocity.y, chaser->jumpShowUpForce);
  // Patrol limits are world positions fixed from the starting x: from 3, the limits 1 and 6 reach
  // 2 units left and 3 right.
  EXPECT_EQ(chaser->_patrolLimitLeft, 1);
  EXPECT_EQ(chaser->_patrolLimitRight, 6);
  EXPECT_EQ(aimer->moveSpeed, 0);
  EXPECT_TRUE(aimer->allowLookAtPlayer);
  EXPECT_EQ(aimer->enemyState, ENEMYSTATE::WALK);
  EXPECT_EQ(flyer->gravity, 0);
  EXPECT_FALSE(flyer->controller->HandlePhysic);
}

TEST_F(EnemyTest, AWaterEnemyFindsTheTopOfItsWaterOrSaysWhereItBelongs) {
  engine::Layers::SetName(4, "Water");
  engine::SceneObject* water = Zone("Pool", {20, 2}, {6, 4}, "Water");
  water->SetLayer(4);
  // The capture must exist before the frame that writes the warning.
  engine::LogCapture log;
  TestEnemy* fish = MakeEnemy(20, "Fish", false);
  fish->enemyType = ENEMYTYPE::INWATER;
  fish->waterLayer = engine::LayerMask::Bit(4);
  TestEnemy* stray = MakeEnemy(30, "Stray", false);
  stray->enemyType = ENEMYTYPE::INWATER;
  stray->waterLayer = engine::LayerMask::Bit(4);
  engine.StepFrames(1);
  // The pool is centred at y = 2 and is 4 high, so its surface is at 4; the limit lies one unit
  // below that. The stray finds no water and keeps 0.
  EXPECT_NEAR(fish->waterLimitUp, 3, 1e-4f);
  EXPECT_EQ(stray->waterLimitUp, 0);
  EXPECT_TRUE(log.Has("YOU NEED PLACE THIS: Stray TO A WATER ZONE"));
  EXPECT_FALSE(log.Contains("Fish TO A WATER ZONE"));
}

TEST_F(EnemyTest, RespawnRestartsTheEnemyButKeepsItsHealth) {
  TestEnemy* e = MakeEnemy(3);
  e->TakeDamage(40, {0, 0}, nullptr, {});
  ASSERT_TRUE(e->isPlayerDetected());  // a hit makes it chase
  e->IGameOver();
  EXPECT_FALSE(e->isPlaying);
  // Changed by hand so that the return to WALK is the work of the respawn and not a state left
  // over.
  e->SetEnemyState(ENEMYSTATE::ATTACK);
  e->IOnRespawn();
  EXPECT_TRUE(e->isPlaying);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::WALK);
  EXPECT_FALSE(e->isPlayerDetected());
  EXPECT_EQ(e->currentHealth, 60);
}

class HealthBarTest : public FightWorld {
 protected:
  // The image and its colour are set before the first step, because the bar is already hidden
  // after that frame and the full colour has to come back on the first update.
  HealthBarEnemyNew* MakeBar() {
    engine::SceneObject* root = engine.CreateObject("Bar");
    engine::SceneObject* fill = engine.CreateObject("Fill", root);
    auto* bar = root->AddComponent<HealthBarEnemyNew>();
    bar->healthBar = fill;
    auto* sprite = fill->AddComponent<engine::SpriteRenderer>();
    sprite->color = {1, 0, 0, 1};
    bar->barImage = sprite;
    engine.StepFrames(1);
    return bar;
  }
};

TEST_F(HealthBarTest, ShowsTheFractionThenFadesAndGoesAtNothing) {
  HealthBarEnemyNew* bar = MakeBar();
  engine::SpriteRenderer* sprite = bar->barImage.Get();
  EXPECT_EQ(sprite->color.a, 0);  // hidden until the first change
  bar->UpdateValue(0.5f);
  EXPECT_EQ(bar->healthBar->LocalScale().x, 0.5f);
  EXPECT_EQ(sprite->color, (engine::Color{1, 0, 0, 1}));
  Wait(0.9f);
  EXPECT_EQ(sprite->color.a, 1);
  // 1.6 s have now passed, just beyond the 1.5 s of showing and fading. The fade touches only
  // alpha; red stays at 1.
  Wait(0.7f);  // showTime 1 s, then a 0.5 s fade
  EXPECT_EQ(sprite->color.a, 0);
  EXPECT_EQ(sprite->color.r, 1);

  // An empty or overdrawn bar is removed within the call itself, with no frame and no fade.
  for (float gone : {0.0f, -0.3f}) {
    HealthBarEnemyNew* b = MakeBar();
    b->UpdateValue(gone);
    EXPECT_TRUE(b->Owner()->IsRemoved());
  }
}

TEST_F(HealthBarTest, AnEnemyKeepsItsBarUpToDateAndUnmirrored) {
  MakePlayScene();
  HealthBarEnemyNew* bar = MakeBar();
  TestEnemy* e = MakeEnemy(3);
  e->healthBar = bar;
  e->Owner()->SetLocalScale({-1, 1, 1});
  e->TakeDamage(25, {0, 0}, nullptr, {});
  EXPECT_EQ(bar->healthBar->LocalScale().x, 0.75f);
  engine.StepFrames(1);
  // The bar takes the sign of the enemy's scale. Under a mirrored parent, -1 times -1 gives 1, so
  // the bar would still fill the same way.
  EXPECT_EQ(bar->Owner()->LocalScale().x, -1);
  e->TakeDamage(75, {0, 0}, nullptr, {});
  EXPECT_TRUE(bar->Owner()->IsRemoved());
}

}  // namespace
}  // namespace game::testing
