// The smart enemy's attacks as a player meets them: throws to the left, bursts of shots, the
// melee blow's reach, the bomber's warning before its blast, the stun, the deaths; and the mine.
#include <cmath>
#include <vector>

#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "fight_world.h"
#include "game/enemies/smart/check_target_helper.h"
#include "game/enemies/smart/enemy_bomber_attack.h"
#include "game/enemies/smart/enemy_melee_attack.h"
#include "game/enemies/smart/enemy_range_attack.h"
#include "game/enemies/smart/enemy_throw_attack.h"
#include "game/enemies/smart/smart_enemy_grounded.h"
#include "game/enemies/special/miner.h"
#include "game/player/attacks/grenade.h"
#include "game/player/player.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class AttacksTest : public FightWorld {
 protected:
  void SetUp() override {
    engine::InstallRender(engine);  // animators advance: attacks land on their clip events
    MakePlayScene();
    P()->blinking = 0;
  }
  static engine::LayerMask PlayerMask() { return engine::LayerMask::Bit(kPlayerLayer); }

  // The parameters the smart enemy sets, an idle state and an attack clip of `frames` frames of
  // 0.1 s that `trigger` starts and that calls `event` at `eventFrame`.
  static std::shared_ptr<engine::AnimationController> AttackController(const char* trigger,
                                                                       const char* event,
                                                                       int eventFrame,
                                                                       int frames = 3) {
    auto c = Triggers({"shoot", "throw", "melee", "callMinion", "hit", "die", "rushIntoPlayer",
                       "bomberBlinking"});
    c->parameters.push_back({"speed", engine::ParamType::Float, 0});
    c->parameters.push_back({"isRunning", engine::ParamType::Bool, 0});
    c->states[0].clip.frames.assign(1, nullptr);
    c->states[0].clip.durations.assign(1, 0.1f);
    engine::AnimState attack;
    attack.name = "Attack";
    attack.clip.frames.assign(frames, nullptr);
    attack.clip.durations.assign(frames, 0.1f);
    attack.clip.loop = false;
    if (event) attack.clip.events.push_back({eventFrame, event, {}});
    c->states.push_back(attack);
    engine::AnimTransition in;
    in.to = "Attack";
    in.conditions.push_back({trigger});
    c->transitions.push_back(in);
    engine::AnimTransition out;
    out.from = "Attack";
    out.to = "Idle";
    out.hasExitTime = true;
    c->transitions.push_back(out);
    return c;
  }

  // A smart enemy at x facing the player (at x = 0), with a look-ahead sensor and an animator;
  // its first frame has not run.
  SmartEnemyGrounded* Smart(float x, ATTACKTYPE type,
                            std::shared_ptr<engine::AnimationController> controller = nullptr) {
    SmartEnemyGrounded* e = MakeEnemy<SmartEnemyGrounded>(x, "Smart", false);
    e->attackType = type;
    e->delayAttackWhenDetectPlayer = 0.1f;
    e->walkSpeed = 0;  // stands where it is put
    e->Owner()->SetEulerAngles({0, 180, 0});
    auto* sensor = e->Owner()->AddComponent<CheckTargetHelper>();
    sensor->targetLayer = PlayerMask();
    sensor->detectDistance = 8;
    sensor->width = 2;
    auto* anim = e->Owner()->AddComponent<engine::Animator>();
    anim->controller = controller ? controller : Triggers({"hit", "die", "bomberBlinking"});
    return e;
  }
};

TEST_F(AttacksTest, AThrowerFacingLeftAlwaysThrowsAt135Degrees) {
  engine::SceneObject* grenade = Effect("Grenade");
  grenade->AddComponent<engine::Rigidbody>()->gravityScale = 0;
  grenade->AddComponent<Grenade>();
  struct Case {
    float angleThrow;
    bool right;
    float expected;
  };
  const Case cases[] = {
      {60, true, 60}, {30, true, 30}, {60, false, 135}, {30, false, 135}, {170, false, 135}};
  float x = 20;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.angleThrow << (c.right ? " right" : " left"));
    engine::SceneObject* o = engine.CreateObject("Thrower");
    o->SetPosition({x += 10, 3, 0});
    auto* t = o->AddComponent<EnemyThrowAttack>();
    t->_Grenade = grenade;
    t->angleThrow = c.angleThrow;
    engine.StepFrames(1);
    t->Throw(c.right);
    engine::SceneObject* g = nullptr;
    for (engine::SceneObject* obj : engine.AllObjects())
      if (obj->Name() == "Grenade" && !obj->IsTemplate() && obj->Position().x == x) g = obj;
    ASSERT_NE(g, nullptr);
    EXPECT_NEAR(g->EulerAngles().z, c.expected, 0.01f);
    engine.StepFrames(3);
    const Vec2 v = g->GetComponent<engine::Rigidbody>()->Velocity();
    const float rad = c.expected * 3.14159265f / 180.0f;
    // It flies along the angle: left and up for a left throw.
    EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(std::sin(rad), std::cos(rad)), 0.02f);
    EXPECT_EQ(v.x < 0, !c.right);
  }
}

TEST_F(AttacksTest, ARangeAttackerFiresItsBurstThenWaitsItsRate) {
  SmartEnemyGrounded* e = Smart(5, ATTACKTYPE::RANGE, AttackController("shoot", "AnimShoot", 1));
  auto* range = e->Owner()->AddComponent<EnemyRangeAttack>();
  range->bullet = Effect("Bolt");
  range->multiShoot = 3;
  range->shootingRate = 2;
  range->multiShootRate = 0.2f;
  range->allowAimPlayer = false;
  std::vector<double> shots;
  for (int i = 0; i < 60 * 8 && shots.size() < 4; ++i) {
    engine.StepFrames(1);
    if (CountActive("Bolt") > static_cast<int>(shots.size())) shots.push_back(engine::time::Now());
  }
  ASSERT_EQ(shots.size(), 4u);
  // The burst: each shot waits multiShootRate and its own clip (0.3 s here) after the last,
  // also this early in the game clock (before it passes shootingRate).
  EXPECT_LT(shots[0], 2.0);
  for (int i = 1; i < 3; ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 0.2) << i;
    EXPECT_LE(shots[i] - shots[i - 1], 0.7) << i;
  }
  // Then the rate: the next burst comes shootingRate after the last shot was allowed.
  EXPECT_GE(shots[3] - shots[2], 1.8);
  EXPECT_LE(shots[3] - shots[2], 2.3);
}

TEST_F(AttacksTest, AMeleeBlowLandsOnlyWithinItsZone) {
  struct Case {
    float distance;  // from the hit point to the player's centre
    bool lands;
  };
  const Case cases[] = {{0.3f, true}, {1.0f, true}, {1.3f, false}, {3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    engine::SceneObject* o = engine.CreateObject("Brute");
    engine::SceneObject* point = engine.CreateObject("MeleePoint", o);
    const Vec3 hero = P()->Owner()->Position();
    point->SetPosition({hero.x + c.distance, hero.y, 0});
    auto* m = o->AddComponent<EnemyMeleeAttack>();
    m->targetPlayer = PlayerMask();
    m->meleePoint = point;
    m->meleeAttackZone = 0.7f;  // reaches the player's box (0.4 half width) up to 1.1 away
    m->meleeDamage = 25;
    engine.StepFrames(1);
    const int before = P()->Health;
    m->Check4Hit();
    EXPECT_EQ(before - P()->Health, c.lands ? 25 : 0);
    engine::Remove(o);
    engine.StepFrames(1);
  }
}

TEST_F(AttacksTest, TheSmartMeleeEnemySwingsWhenThePlayerIsInReach) {
  SmartEnemyGrounded* e =
      Smart(1.2f, ATTACKTYPE::MELEE, AttackController("melee", "AnimMeleeAttackStart", 1));
  engine::SceneObject* point = engine.CreateObject("MeleePoint", e->Owner());
  point->SetLocalPosition({0.6f, 0, 0});  // ahead of it, turned with it
  auto* m = e->Owner()->AddComponent<EnemyMeleeAttack>();
  m->targetPlayer = PlayerMask();
  m->meleePoint = point;
  m->detectDistance = 1.5f;
  m->meleeDamage = 25;
  const int before = P()->Health;
  Wait(1.0f);
  EXPECT_EQ(before - P()->Health, 25);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::ATTACK);
}

TEST_F(AttacksTest, TheBomberBlinksBeforeItsBlast) {
  SmartEnemyGrounded* e = Smart(1.5f, ATTACKTYPE::BOMBER);
  auto* bomber = e->Owner()->AddComponent<EnemyBomberAttack>();
  bomber->targetPlayer = PlayerMask();
  bomber->checkRadius = 2;
  bomber->delayBlowUp = 1;
  bomber->damageMax = 80;
  bomber->damageRadius = 3;
  engine::SceneObject* bomb = Effect("Bomb");
  bomb->AddComponent<Miner>()->targetLayer = PlayerMask();
  bomber->enemyBomb = bomb;
  engine::SceneObject* self = e->Owner();
  auto* anim = self->GetComponent<engine::Animator>();
  const int before = P()->Health;

  // Detected, it attacks: the sensor is armed, the player is within reach, it starts blinking.
  Wait(0.4f);
  EXPECT_TRUE(bomber->isBlowingUp);
  EXPECT_TRUE(anim->IsTriggerSet("bomberBlinking"));
  // Blinking: nothing has exploded yet and it is alive.
  Wait(0.5f);
  EXPECT_EQ(P()->Health, before);
  EXPECT_FALSE(e->isDead);
  EXPECT_FALSE(self->IsRemoved());
  // The blast: the mine hurts the player and the bomber is gone.
  Wait(0.7f);
  EXPECT_EQ(before - P()->Health, 80);
  EXPECT_EQ(engine.FindObject("Smart"), nullptr);
}

TEST_F(AttacksTest, AHitStunsForItsSockingTimeThenItWalksOn) {
  SmartEnemyGrounded* e = Smart(30, ATTACKTYPE::NONE);
  e->walkSpeed = 2;
  e->sockingTime = 0.5f;
  e->hitBehavior = HITBEHAVIOR::NONE;
  Wait(0.5f);
  e->TakeDamage(10, {0, 0}, nullptr, {});
  EXPECT_TRUE(e->isSocking);
  EXPECT_EQ(e->currentHealth, 90);
  const float x = e->Owner()->Position().x;
  Wait(0.4f);
  EXPECT_TRUE(e->isSocking);
  EXPECT_NEAR(e->Owner()->Position().x, x, 1e-4f);  // stands still while stunned
  Wait(0.3f);
  EXPECT_FALSE(e->isSocking);
  Wait(0.5f);
  EXPECT_GT(std::fabs(e->Owner()->Position().x - x), 0.3f);  // walks on
}

TEST_F(AttacksTest, DeathPaths) {
  // Normal: removed two seconds after dying, not before.
  SmartEnemyGrounded* e = Smart(30, ATTACKTYPE::NONE);
  Wait(0.2f);
  e->TakeDamage(1000, {0, 0}, nullptr, {});
  EXPECT_TRUE(e->isDead);
  EXPECT_EQ(e->enemyState, ENEMYSTATE::DEATH);
  Wait(1.8f);
  EXPECT_NE(engine.FindObject("Smart"), nullptr);
  Wait(0.4f);
  EXPECT_EQ(engine.FindObject("Smart"), nullptr);

  // FALLOUT: it jumps up with deadForce, then falls through the ground.
  SmartEnemyGrounded* f = Smart(40, ATTACKTYPE::NONE);
  f->dieBehavior = DIEBEHAVIOR::FALLOUT;
  f->deadForce = 6;
  Wait(0.2f);
  const float y0 = f->Owner()->Position().y;
  f->TakeDamage(1000, {0, 0}, nullptr, {});
  float top = y0;
  for (int i = 0; i < 30; ++i) {
    engine.StepFrames(1);
    top = std::max(top, f->Owner()->Position().y);
  }
  // Up to about deadForce² / (2 × 35), then down past the floor (top at y = 0).
  EXPECT_NEAR(top - y0, 36.0f / 70.0f, 0.12f);
  Wait(0.6f);
  EXPECT_LT(f->Owner()->Position().y, -0.5f);
}

TEST_F(AttacksTest, AMineExplodesOnceAndHurtsOnlyWhatIsNear) {
  engine::SceneObject* near = engine.CreateObject("Near");
  near->SetLayer(kEnemyLayer);
  near->SetPosition({51, 0.5f, 0});
  near->AddComponent<engine::BoxCollider>()->size = {1, 1};
  TestEnemy* a = near->AddComponent<TestEnemy>();
  TestEnemy* b = MakeEnemy(60, "Far");
  engine::SceneObject* o = engine.CreateObject("Mine");
  o->SetPosition({50, 0.5f, 0});
  auto* mine = o->AddComponent<Miner>();
  mine->targetLayer = EnemyMask();
  mine->ExplosionFX.push_back(Effect("Boom"));
  engine.StepFrames(1);

  mine->TakeDamage(5, {0, 0}, o, {});  // the blast's own damage is ignored
  EXPECT_FALSE(mine->exploded());
  mine->Init(true, 40, 3);
  EXPECT_TRUE(mine->exploded());
  EXPECT_EQ(a->currentHealth, 60);
  EXPECT_EQ(b->currentHealth, 100);
  EXPECT_EQ(CountActive("Boom"), 1);
  mine->TakeDamage(5, {0, 0}, nullptr, {});  // once only
  EXPECT_EQ(a->currentHealth, 60);
  engine.StepFrames(1);
  EXPECT_EQ(engine.FindObject("Mine"), nullptr);
}

TEST_F(AttacksTest, AWatchingMineWaitsForATargetToComeNear) {
  // Built inactive, as content builds it: its settings are in place when it is enabled.
  engine::SceneObject* o = engine.CreateObject("Mine");
  o->SetActive(false);
  o->SetPosition({6, 0.5f, 0});
  auto* mine = o->AddComponent<Miner>();
  mine->targetLayer = PlayerMask();
  mine->autoCheckPlayer = true;
  mine->checkRadius = 1.5f;
  mine->radius = 2;
  mine->damageFromCenter = 30;
  o->SetActive(true);
  Wait(1);
  EXPECT_FALSE(mine->exploded());
  const int before = P()->Health;
  P()->Owner()->SetPosition({5, 0.8f, 0});
  Wait(0.2f);
  EXPECT_EQ(engine.FindObject("Mine"), nullptr);  // exploded and gone
  EXPECT_EQ(before - P()->Health, 30);
}

}  // namespace
}  // namespace game::testing
