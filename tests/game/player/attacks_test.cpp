/*
 * Tests the player's gun, sword, spread burst and grenades through their effects on ammunition,
 * animator triggers, spawned objects and enemy health. AttackTest arms the player and supplies
 * builders for weapons and shot templates; GrenadeTest adds a grenade template. Most tests press a
 * button through the Player, let time pass with Wait, then count shots or read health. Ammunition
 * lives in GlobalValue rather than in the scene, so SetUp refills it to ten of each before a test
 * runs.
 */
#include <cmath>

#include "fight_world.h"
#include "game/enemies/damage/projectiles/simple_projectile.h"
#include "game/player/attacks/grenade.h"
#include "game/player/attacks/grenade_attack.h"
#include "game/player/attacks/melee_attack.h"
#include "game/player/attacks/range_attack.h"
#include "game/player/attacks/spread_bullet.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class AttackTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    engine::SceneObject* hero = P()->Owner();
    anim = hero->AddComponent<engine::Animator>();
    // The tests query these two trigger names, so they must match the strings used there.
    anim->controller = Triggers({"range_attack", "meleeAttack"});
    P()->anim = anim;
    GlobalValue::normalBullet(10);
    GlobalValue::grenade(10);
  }

  // A shot template flying at 10 units/s into the enemy layer.
  SimpleProjectile* ShotTemplate() {
    // Shots() finds the spawned copies by this name, so the two strings must agree.
    engine::SceneObject* t = engine.CreateTemplate("PlayerShot");
    auto* s = t->AddComponent<SimpleProjectile>();
    s->Speed = 10;
    s->timeToLive = 3;
    s->LayerCollision = EnemyMask();
    return s;
  }

  // fireDelay is the time from press to shot, fireRate the shortest time between two accepted
  // presses.
  RangeAttack* Gun(float fireDelay, float fireRate) {
    engine::SceneObject* hero = P()->Owner();
    engine::SceneObject* muzzle = engine.CreateObject("FirePoint", hero);
    muzzle->SetLocalPosition({0.6f, 0.2f, 0});
    auto* gun = hero->AddComponent<RangeAttack>();
    gun->FirePoint = muzzle;
    gun->Projectile = ShotTemplate();
    gun->fireDelay = fireDelay;
    gun->fireRate = fireRate;
    engine.StepFrames(1);
    return gun;
  }

  // Skips inactive and removed objects, so the template and spent shots are not counted as shots
  // in flight.
  std::vector<SimpleProjectile*> Shots() const {
    std::vector<SimpleProjectile*> out;
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == "PlayerShot" && o->ActiveInHierarchy() && !o->IsRemoved())
        out.push_back(o->GetComponent<SimpleProjectile>());
    return out;
  }

  MeleeAttack* Sword(bool multiDamage) {
    engine::SceneObject* hero = P()->Owner();
    engine::SceneObject* point = engine.CreateObject("MeleePoint", hero);
    point->SetLocalPosition({0.5f, 0, 0});
    auto* m = hero->AddComponent<MeleeAttack>();
    m->MeleePoint = point;
    m->CollisionMask = EnemyMask();
    m->damageToGive = 30;
    m->attackZone = 2;
    m->multiDamage = multiDamage;
    return m;
  }

  engine::Animator* anim = nullptr;
};

TEST_F(AttackTest, WithoutBulletsTheShootButtonDoesNothingAtAll) {
  Gun(0.1f, 0.2f);
  GlobalValue::normalBullet(0);
  P()->RangeAttack(false);
  // Checked before any time passes: the press itself must be refused, not just the later shot.
  EXPECT_FALSE(anim->IsTriggerSet("range_attack"));
  Wait(0.3f);
  EXPECT_TRUE(Shots().empty());
  EXPECT_EQ(GlobalValue::normalBullet(), 0);
}

TEST_F(AttackTest, TwoPressesInsideTheFireRateMakeOneShot) {
  Gun(0, 0.5f);
  P()->RangeAttack(false);
  EXPECT_TRUE(anim->IsTriggerSet("range_attack"));
  Wait(0.1f);
  P()->RangeAttack(false);
  Wait(0.1f);
  EXPECT_EQ(Shots().size(), 1u);
  EXPECT_EQ(GlobalValue::normalBullet(), 9);
  // The presses come at about 0, 0.1 and 0.6 s. With a fire rate of 0.5 s the second is refused
  // and costs nothing, while the third is accepted, so the bullets go 10, 9, 9, 8.
  Wait(0.4f);
  P()->RangeAttack(false);
  Wait(0.05f);
  EXPECT_EQ(Shots().size(), 2u);
  EXPECT_EQ(GlobalValue::normalBullet(), 8);
}

TEST_F(AttackTest, TheBulletIsSpentAtThePressAndTheShotFliesTheWayThePlayerThenFaces) {
  RangeAttack* gun = Gun(0.3f, 0);
  ASSERT_TRUE(P()->isFacingRight());
  P()->RangeAttack(false);
  EXPECT_EQ(GlobalValue::normalBullet(), 9);
  Wait(0.15f);
  EXPECT_TRUE(Shots().empty());
  // Turns the player between press and shot. The delay is 0.3 s: nothing has left at 0.15 s, and
  // by 0.35 s the shot is out and must fly left, so direction is taken at the release and not at
  // the press.
  P()->Flip();
  Wait(0.2f);
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0]->Direction.x, -1);
  EXPECT_EQ(shots[0]->ownerObject.Get(), P()->Owner());
  EXPECT_EQ(shots[0]->NewDamage, gun->normalDamage);
  EXPECT_LT(shots[0]->Owner()->Position().x, P()->Owner()->Position().x);
}

TEST_F(AttackTest, APlayerThatCannotShootSpendsNothing) {
  Gun(0, 0);
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing; a case that needs a
    // capture would not convert.
    void (*set)(Player&);
  };
  const Case cases[] = {
      {"sliding", [](Player& p) { p.isSliding = true; }},
      {"in a cannon", [](Player& p) { p.isInCannon = true; }},
      {"not playing", [](Player& p) { p.isPlaying = false; }},
      {"on a rope", [](Player& p) { p.isHaningRope = true; }},
      {"at a grab point", [](Player& p) { p.isGrabRopePoint = true; }},
      {"in water without water shots",
       [](Player& p) {
         p.PlayerState = PlayerState::Water;
         p.allowWaterZoneShoot = false;
       }},
      {"under a ceiling without pipe shots",
       [](Player& p) {
         p.isClimbOnTop = true;
         p.allowPipeShoot = false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player& p = *P();
    c.set(p);
    p.RangeAttack(false);
    EXPECT_EQ(GlobalValue::normalBullet(), 10);
    // Undoes the state of every case, so that the next press is refused for its own reason alone.
    // A new case that sets another field must be reset here too.
    p.isSliding = p.isInCannon = p.isHaningRope = p.isGrabRopePoint = false;
    p.isPlaying = true;
    p.PlayerState = PlayerState::Ground;
    p.allowWaterZoneShoot = true;
    p.isClimbOnTop = false;
    p.allowPipeShoot = true;
  }
  // With everything restored the same player fires, which shows that the refusals came from the
  // cases and not from the setup.
  P()->RangeAttack(false);
  EXPECT_EQ(GlobalValue::normalBullet(), 9);
}

TEST_F(AttackTest, HoldingChargesAfterTheHoldingTimeAndReleasingCancels) {
  RangeAttack* gun = Gun(0, 0);
  gun->CheckingHoldButton();
  Wait(0.5f);
  EXPECT_FALSE(gun->isHolding);
  Wait(0.6f);
  EXPECT_TRUE(gun->isHolding);
  P()->CancelRangeHolding();
  EXPECT_FALSE(gun->isHolding);
  EXPECT_FALSE(gun->checkHolding);
  // The counter is back at the full holdingTime, so the next hold has to charge from the
  // beginning.
  EXPECT_EQ(gun->holdingTimeCounter, gun->holdingTime);
}

TEST_F(AttackTest, ASwingHitsOnlyTheNearestTargetUnlessItHitsThemAll) {
  for (bool multi : {false, true}) {
    SCOPED_TRACE(multi);
    // The farther enemy is created first, so a swing that merely took the first one created would
    // fail the single-target pass.
    TestEnemy* farther = MakeEnemy(2.2f, "Farther");
    TestEnemy* nearer = MakeEnemy(1.3f, "Nearer");
    MeleeAttack* sword = Sword(multi);
    sword->CheckEnemy();
    EXPECT_EQ(nearer->currentHealth, 70);
    EXPECT_EQ(farther->currentHealth, multi ? 70 : 100);
    EXPECT_EQ(nearer->knockBackForce.x, 5);
    engine::Remove(farther->Owner());
    engine::Remove(nearer->Owner());
    // Without this the second pass would leave two MeleeAttack components on the player.
    P()->Owner()->RemoveComponent(sword);
    engine.StepFrames(1);
  }
}

TEST_F(AttackTest, ASwingSparesThePlayersOwnShots) {
  engine::SceneObject* shotObj = Zone("OwnShot", {1, 0.7f}, {0.3f, 0.3f}, "Untagged");
  // Puts the shot in the sword's collision mask and nearer than the enemy. If it counted as a
  // target, this single-target swing would be used up on it and the enemy would stay at 100.
  shotObj->SetLayer(kEnemyLayer);
  auto* own = shotObj->AddComponent<SimpleProjectile>();
  own->timeToLive = 5;
  own->ownerObject = P()->Owner();
  TestEnemy* e = MakeEnemy(2.2f);
  Sword(false)->CheckEnemy();
  EXPECT_FALSE(shotObj->IsRemoved());
  EXPECT_EQ(e->currentHealth, 70);
}

TEST_F(AttackTest, SwingRateAndTheSwingsImmunityToKnockback) {
  MeleeAttack* sword = Sword(false);
  engine::SceneObject* detector = engine.CreateObject("Detector", P()->Owner());
  detector->SetActive(false);
  sword->DetectEnemies = detector;
  P()->MeleeAttack();
  EXPECT_TRUE(anim->IsTriggerSet("meleeAttack"));
  // Cleared by hand, so that a trigger found set later can only come from a new press. The presses
  // at about 0.1 and 0.25 s must be refused and accepted in turn.
  anim->ResetTrigger("meleeAttack");
  Wait(0.1f);
  P()->MeleeAttack();
  EXPECT_FALSE(anim->IsTriggerSet("meleeAttack"));
  Wait(0.15f);
  P()->MeleeAttack();
  EXPECT_TRUE(anim->IsTriggerSet("meleeAttack"));

  // The same push of 12 is tried twice: it must not take hold during the combo, and must once
  // ComboEnd has run.
  sword->ComboKillOn();
  P()->SetForce(12, 3);
  EXPECT_NE(P()->velocity.x, 12);
  sword->ComboEnd();
  EXPECT_FALSE(detector->ActiveSelf());
  P()->SetForce(12, 3);
  EXPECT_EQ(P()->velocity.x, 12);
}

TEST_F(AttackTest, ASpreadBurstSendsItsShotsRoundTheCircleFromTheRight) {
  engine::SceneObject* burst = engine.CreateObject("Burst");
  // Kept inactive until the projectile is assigned, because activation fires the burst. No frame
  // is stepped afterwards, so all ten shots and the burst's own switching off happen inside
  // SetActive(true).
  burst->SetActive(false);
  burst->SetPosition({10, 4, 0});
  auto* spread = burst->AddComponent<SpreadBullet>();
  spread->projectile = ShotTemplate();
  burst->SetActive(true);
  EXPECT_FALSE(burst->ActiveSelf());
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 10u);
  for (size_t i = 0; i < shots.size(); ++i) {
    // Ten shots share 360 degrees, 36 apart: shot 0 flies right and shot 5, at 180 degrees, flies
    // left. This relies on Shots() listing them in the order they were fired.
    const float a = 36.0f * static_cast<float>(i) * 3.14159265f / 180.0f;
    EXPECT_NEAR(shots[i]->Direction.x, std::cos(a), 1e-5f);
    EXPECT_NEAR(shots[i]->Direction.y, std::sin(a), 1e-5f);
    EXPECT_EQ(shots[i]->NewDamage, 50);
    EXPECT_EQ(shots[i]->ownerObject.Get(), burst);
  }
}

class GrenadeTest : public AttackTest {
 protected:
  engine::SceneObject* GrenadeTemplate() {
    engine::SceneObject* t = engine.CreateTemplate("Grenade");
    t->AddComponent<engine::Rigidbody>();
    auto* trigger = t->AddComponent<engine::CircleCollider>();
    trigger->radius = 0.2f;
    trigger->isTrigger = true;
    auto* g = t->AddComponent<Grenade>();
    // Includes the ground as well as enemies, so that a throw which lands on the floor goes off.
    g->collisionLayer = EnemyMask() | GroundMask();
    g->DestroyFX = Effect("Blast");
    return t;
  }
};

TEST_F(GrenadeTest, AGrenadeThatIsHitVanishesWithoutDamage) {
  TestEnemy* e = MakeEnemy(5);
  engine::SceneObject* g =
      engine.Instantiate(*GrenadeTemplate(), Vec3{5, 3, 0}, engine::Quat::Identity());
  g->GetComponent<Grenade>()->TakeDamage(10, {0, 0}, nullptr, {});
  EXPECT_TRUE(g->IsRemoved());
  // The effect appears even though nothing is hurt, so the enemy's full health is what proves that
  // no damage was dealt.
  EXPECT_EQ(CountActive("Blast"), 1);
  EXPECT_EQ(e->currentHealth, 100);
}

TEST_F(GrenadeTest, AnExplosionHurtsWhatIsInReachOnly) {
  TestEnemy* inReach = MakeEnemy(6, "In");
  TestEnemy* outOfReach = MakeEnemy(12, "Out");
  engine::SceneObject* g =
      engine.Instantiate(*GrenadeTemplate(), Vec3{5, 3, 0}, engine::Quat::Identity());
  auto* grenade = g->GetComponent<Grenade>();
  grenade->Init(0, 40, 3, false);
  // Called directly, so the test waits for neither a fuse nor a collision. The near enemy goes
  // from 100 to 60; the other stands 7 units away along x and keeps its health.
  grenade->DoExplosion(9999);
  EXPECT_EQ(inReach->currentHealth, 60);
  EXPECT_EQ(outOfReach->currentHealth, 100);
  EXPECT_TRUE(g->IsRemoved());
}

TEST_F(GrenadeTest, AThrownGrenadeCostsOneAndBlowsUpOnTheGround) {
  auto* thrower = P()->Owner()->AddComponent<GrenadeAttack>();
  thrower->_Grenade = GrenadeTemplate();
  TestEnemy* e = MakeEnemy(2);
  P()->ThrowGrenade();
  EXPECT_EQ(GlobalValue::grenade(), 9);
  EXPECT_EQ(CountActive("Grenade"), 1);
  P()->ThrowGrenade();  // inside the throw rate
  EXPECT_EQ(GlobalValue::grenade(), 9);
  Wait(2);
  EXPECT_EQ(CountActive("Grenade"), 0);
  EXPECT_EQ(CountActive("Blast"), 1);
  EXPECT_EQ(e->currentHealth, 0);  // 100 damage within 3 units

  GlobalValue::grenade(0);
  // Outlasts the throw rate, so the refusal below can only come from the empty stock.
  Wait(1);
  P()->ThrowGrenade();
  EXPECT_EQ(CountActive("Grenade"), 0);
  EXPECT_EQ(GlobalValue::grenade(), 0);
}

}  // namespace
}  // namespace game::testing
