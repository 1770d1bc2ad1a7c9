/*
 * Runs shots, enemy bullets, contact hazards, deadly volumes, damage zones and the wall of fire
 * against a player and simple enemies, and checks health, removal and game state. Each test places
 * a dealer, steps frames so that movement and trigger contacts happen, then compares health with a
 * known start: 1000 for the player, 100 for an enemy. Volumes are tested by moving the player or
 * enemy out and back in, with frames after each move so that leaving and entering are both
 * noticed. Objects that may vanish are watched through an ObjectRef, which turns false on removal.
 */
#include <cmath>

#include "engine/core/log.h"
#include "fight_world.h"
#include "game/enemies/damage/damage_markers.h"
#include "game/enemies/damage/deal_damage_zone.h"
#include "game/enemies/damage/fire_evil.h"
#include "game/enemies/damage/give_damage_to_player.h"
#include "game/enemies/damage/kill_player_on_touch.h"
#include "game/enemies/damage/projectiles/enemy_bullet.h"
#include "game/enemies/damage/projectiles/simple_projectile.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class DamageTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    P()->blinking = 0;  // no invulnerable spell between the hits under test
  }

  // A trigger volume at `center` carrying the component T.
  template <class T>
  T* Dealer(Vec2 center, Vec2 size = {1, 1}) {
    // The type's name serves only as a label; no test here looks the volume up by it.
    engine::SceneObject* o = Zone(typeid(T).name(), center, size, "Untagged");
    return o->AddComponent<T>();
  }

  // A shot flying right at `speed` units/s from `from`, hitting the enemy layer.
  SimpleProjectile* Shot(Vec2 from, float speed, int damage = 30) {
    // The shot is returned before its first frame, so a test can still change its damage, lifetime
    // or effect. All shots name the player as shooter, which the test of shots passing each other
    // relies on.
    engine::SceneObject* o = engine.CreateObject("Shot");
    o->SetPosition({from.x, from.y, 0});
    auto* s = o->AddComponent<SimpleProjectile>();
    s->Speed = speed;
    s->Damage = damage;
    s->timeToLive = 5;
    s->LayerCollision = EnemyMask();
    s->Initialize(P()->Owner(), {1, 0}, {0, 0}, false, false, 0.0f);
    return s;
  }

  void MovePlayerTo(float x) {
    // Keeps height and depth and jumps straight to x. Contacts follow only when frames are stepped
    // afterwards.
    Vec3 p = P()->Owner()->Position();
    P()->Owner()->SetPosition({x, p.y, p.z});
  }
};

TEST_F(DamageTest, AShotDamagesEveryEnemyItsPathCrossesInOneFrame) {
  TestEnemy* near = MakeEnemy(3, "Near");
  TestEnemy* far = MakeEnemy(6, "Far");
  // At 60 frames a second the shot goes from x = 1 to x = 11 in this frame, past both enemies at 3
  // and 6. Checking only where it ends up would miss them, so the whole path has to be tested.
  SimpleProjectile* s = Shot({1, 0.5f}, 600);  // 10 units in one frame
  s->DestroyEffect = Effect("Puff");
  engine::ObjectRef obj = s->Owner();
  engine.StepFrames(1);
  EXPECT_EQ(near->currentHealth, 70);
  EXPECT_EQ(far->currentHealth, 70);
  EXPECT_FALSE(obj);
  EXPECT_EQ(CountActive("Puff"), 1);  // one end, however many hits
}

TEST_F(DamageTest, AShotUsesItsShootersDamageUnlessThatIsZero) {
  TestEnemy* a = MakeEnemy(3, "A");
  SimpleProjectile* s = Shot({1, 0.5f}, 300, 10);
  // A non-zero NewDamage replaces Damage: 100 - 45 = 55. The second shot leaves it at zero and
  // falls back to its own 10, giving 90.
  s->NewDamage = 45;
  engine.StepFrames(1);
  EXPECT_EQ(a->currentHealth, 55);
  TestEnemy* b = MakeEnemy(9, "B");
  Shot({7, 0.5f}, 300, 10);
  engine.StepFrames(1);
  EXPECT_EQ(b->currentHealth, 90);
}

TEST_F(DamageTest, AShotWithoutTimeToLiveEndsOnItsFirstFrame) {
  // Flies at height 3, clear of any enemy, so only the expired lifetime can end it.
  SimpleProjectile* s = Shot({1, 3}, 1);
  s->timeToLive = 0;
  s->DestroyEffect = Effect("Puff");
  engine::ObjectRef obj = s->Owner();
  engine.StepFrames(1);
  EXPECT_FALSE(obj);
  EXPECT_EQ(CountActive("Puff"), 1);
}

TEST_F(DamageTest, ShotsOfTheSameShooterPassEachOtherAndStopTimeFreezesThem) {
  SimpleProjectile* ahead = Shot({4, 3}, 0);
  // The collider and the enemy layer make this shot a valid target for the other, whose path from
  // x = 2 to x = 7 crosses it at 4. Without them the test would pass even if shooters were not
  // compared.
  ahead->Owner()->AddComponent<engine::BoxCollider>()->isTrigger = true;
  ahead->Owner()->SetLayer(kEnemyLayer);
  SimpleProjectile* behind = Shot({2, 3}, 300);
  engine::ObjectRef a = ahead->Owner(), b = behind->Owner();
  engine.StepFrames(1);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  behind->IOnStopMovingOn();
  // Read after the stop call, so three more frames must not move the shot at all.
  const float x = behind->Owner()->Position().x;
  engine.StepFrames(3);
  EXPECT_EQ(behind->Owner()->Position().x, x);
}

TEST_F(DamageTest, APlayerShotShootsDownAnEnemyBullet) {
  engine::SceneObject* b = Zone("Bullet", {5, 3}, {0.4f, 0.4f}, "Untagged");
  // Puts the bullet on the layer that player shots collide with; otherwise the shot would pass it
  // by.
  b->SetLayer(kEnemyLayer);
  auto* bullet = b->AddComponent<EnemyBullet>();
  bullet->deadFx = Effect("Pop");
  engine.StepFrames(1);
  engine::ObjectRef bulletRef = b, shot = Shot({3, 3}, 300)->Owner();
  engine.StepFrames(1);
  EXPECT_FALSE(bulletRef);
  EXPECT_FALSE(shot);
  EXPECT_EQ(CountActive("Pop"), 1);
}

// 0.1 units per physics step (0.02 s): 5 units a second at any frame rate.
TEST_F(DamageTest, EnemyBulletSpeedDoesNotDependOnTheFrameRate) {
  for (double dt : {1.0 / 30, 1.0 / 60, 1.0 / 144}) {
    SCOPED_TRACE(dt);
    engine::SceneObject* o = engine.CreateObject("Bullet");
    o->SetPosition({50, 5, 0});
    o->AddComponent<EnemyBullet>();
    const float x0 = o->Position().x;
    // Rounds rather than truncates, since 1 / dt may come out just under a whole number and lose a
    // frame. The tolerance of 0.11 allows for one physics step of 0.1 more or less, as frames and
    // steps need not line up.
    engine.StepFrames(static_cast<int>(std::lround(1.0 / dt)), dt);
    EXPECT_NEAR(o->Position().x, x0 - 5, 0.11f);
    engine::Remove(o);
  }
}

TEST_F(DamageTest, EnemyBulletFliesItsWayHurtsThePlayerAndTimesOut) {
  struct Case {
    DirectionAttack dir;
    Vec2 moved;
  };
  const Case cases[] = {{DirectionAttack::RightToLeft, {-1, 0}},
                        {DirectionAttack::LeftToRight, {1, 0}},
                        {DirectionAttack::UpToDown, {0, -1}},
                        {DirectionAttack::DownToUp, {0, 1}}};
  for (const Case& c : cases) {
    engine::SceneObject* o = engine.CreateObject("Bullet");
    // Built inactive so that the direction is already set when the bullet is first enabled.
    o->SetActive(false);
    o->SetPosition({50, 5, 0});
    o->AddComponent<EnemyBullet>()->directionAttack = c.dir;
    o->SetActive(true);
    engine.StepFrames(30);  // 25 steps: 2.5 units
    const Vec3 p = o->Position();
    EXPECT_NEAR(p.x - 50, c.moved.x * 2.5f, 0.11f);
    EXPECT_NEAR(p.y - 5, c.moved.y * 2.5f, 0.11f);
    engine::Remove(o);
  }

  engine::SceneObject* hit =
      Zone("Hit", P()->Owner()->Position().xy() + Vec2{0, 0.7f}, {0.4f, 0.4f}, "Untagged");
  // With speed 0 the bullet stays on the player, so the hit does not depend on its flight. It
  // costs 50 health and removes the bullet, while one that times out is only switched off.
  hit->AddComponent<EnemyBullet>()->speed = 0;
  engine::ObjectRef hitRef = hit;
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 950);
  EXPECT_FALSE(hitRef);

  engine::SceneObject* slow = engine.CreateObject("Slow");
  slow->SetActive(false);
  slow->AddComponent<EnemyBullet>()->timeLive = 1;
  slow->SetActive(true);
  Wait(1.1f);
  EXPECT_FALSE(slow->ActiveSelf());
}

TEST_F(DamageTest, ContactHazardHurtsOncePerRateAndSparesAPlayerLandingOnIt) {
  auto* spikes = Dealer<GiveDamageToPlayer>({0, 0.5f});
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 980);
  // Out and back in takes about 0.07 s, so the new contact falls inside the hazard's rate and
  // costs nothing. The later return, after 0.3 s, costs another 20.
  MovePlayerTo(20);
  engine.StepFrames(2);
  MovePlayerTo(0);
  engine.StepFrames(2);  // back within 0.2 s
  EXPECT_EQ(P()->Health, 980);
  MovePlayerTo(20);
  Wait(0.3f);
  MovePlayerTo(0);
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 960);

  MovePlayerTo(20);
  engine.StepFrames(2);
  // Added while the player is away, so the next contact is a new one that meets the marker. The
  // wait after it lets the rate pass, so the rate cannot be what spares the player.
  spikes->Owner()->AddComponent<CanBeJumpOn>();
  Wait(0.3f);
  MovePlayerTo(0);  // the player (y 0.7) stands above the hazard (y 0.5)
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 960);
}

TEST_F(DamageTest, ContactHazardCanGoAfterItsHitAndBeShotAway) {
  auto* once = Dealer<GiveDamageToPlayer>({0, 0.5f});
  once->isDestroyWhenHitPlayer = true;
  once->DestroyFx = Effect("Crumble");
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 980);
  EXPECT_EQ(CountActive("Crumble"), 1);
  // The hazard still exists after its hit: the effect appears at once and the removal follows
  // within the wait below.
  engine::ObjectRef onceRef = once->Owner();
  Wait(0.15f);
  EXPECT_FALSE(onceRef);

  auto* sturdy = Dealer<GiveDamageToPlayer>({10, 3});
  sturdy->canBeHitByOther = false;
  sturdy->TakeDamage(10, {0, 0}, nullptr, {});
  EXPECT_FALSE(sturdy->Owner()->IsRemoved());
  auto* frail = Dealer<GiveDamageToPlayer>({12, 3});
  frail->TakeDamage(10, {0, 0}, nullptr, {});
  EXPECT_TRUE(frail->Owner()->IsRemoved());
}

// Hidden players are spared by the contact hazard and by deadly volumes, unless the volume is
// a kill zone (or kills anything that enters).
TEST_F(DamageTest, AHiddenPlayerIsSparedUnlessTheDealerKillsAnything) {
  P()->Owner()->SetLayer(kHidingLayer);
  Dealer<GiveDamageToPlayer>({0, 0.5f});
  auto* deadly = Dealer<KillPlayerOnTouch>({0, 1});
  engine.StepFrames(3);
  EXPECT_EQ(P()->Health, 1000);
  EXPECT_EQ(gm->State, GameState::Playing);

  deadly->thisIsKillZone = true;
  // The player was already inside when the flag changed. Going out and back makes a new contact,
  // still on the hiding layer, so only the flag can explain the death.
  MovePlayerTo(20);
  engine.StepFrames(2);
  MovePlayerTo(0);
  engine.StepFrames(3);
  EXPECT_EQ(P()->Health, 0);
  EXPECT_EQ(gm->State, GameState::GameOver);
}

TEST_F(DamageTest, DeadlyVolumeHurtsWithTheKillDamageAndCanRemoveAnything) {
  auto* deadly = Dealer<KillPlayerOnTouch>({0, 1});
  engine.StepFrames(3);
  EXPECT_FALSE(P()->isPlaying);  // 2^31 damage through TakeDamage
  EXPECT_EQ(gm->State, GameState::GameOver);

  deadly->killAnything = true;
  engine::SceneObject* crate = engine.CreateObject("Crate");
  crate->SetPosition({0, 1, 0});
  // Kinematic, so the crate takes part in trigger contacts without falling out of the volume.
  crate->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  crate->AddComponent<engine::BoxCollider>();
  // The player's death left the game over; play is resumed before the crate is tested.
  gm->State = GameState::Playing;
  engine.StepFrames(3);
  EXPECT_FALSE(crate->ActiveSelf());
}

TEST_F(DamageTest, DeadlyVolumeKillsEnemiesOnlyWhenAsked) {
  auto* deadly = Dealer<KillPlayerOnTouch>({10, 0.5f});
  TestEnemy* e = MakeEnemy(10, "Enemy", false);
  e->Owner()->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  engine.StepFrames(3);
  EXPECT_FALSE(e->isDead);
  deadly->killEnemies = true;
  // The enemy has to leave and return, as its first contact came before killEnemies was set.
  e->Owner()->SetPosition({30, 0.5f, 0});
  engine.StepFrames(2);
  e->Owner()->SetPosition({10, 0.5f, 0});
  engine.StepFrames(3);
  EXPECT_TRUE(e->isDead);
}

TEST_F(DamageTest, DamageZoneWaitsItsRateButHitsAgainAtOnceAfterLeaving) {
  // A knock-back could push the player out of the zone, and leaving resets the wait between hits,
  // which would spoil the timing below.
  P()->knockBackBeHit = false;
  auto* zone = Dealer<DealDamageZone>({0, 1}, {2, 2});
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 970);
  Wait(1.0f);
  EXPECT_EQ(P()->Health, 970);
  MovePlayerTo(20);
  engine.StepFrames(2);
  MovePlayerTo(0);
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 940);
  Wait(2.1f);  // still inside: the rate has passed
  EXPECT_EQ(P()->Health, 910);
  // Turning this off does not cancel the repeat already under way: one more hit takes 910 to 880,
  // and then the zone stays quiet.
  zone->damageGoOn = false;
  Wait(2.1f);
  EXPECT_EQ(P()->Health, 880);
  Wait(2.1f);
  EXPECT_EQ(P()->Health, 880);
}

TEST_F(DamageTest, WallOfFireRunsToItsEndAndBackAndRestsAfterARespawn) {
  engine::SceneObject* end = engine.CreateObject("End");
  end->SetPosition({26, 3, 0});
  engine::SceneObject* o = Zone("Fire", {30, 3}, {1, 2}, "Untagged");
  auto* fire = o->AddComponent<FireEvil>();  // a positive scale runs left
  fire->endPoint = end;
  fire->OnCreate();  // the end point is set after creation here
  Wait(0.5f);
  // At 5 units a second the fire covers 2.5 units in half a second. The end, 4 units away, is
  // reached after 0.8 s, so it is on its way back at 1 s and home by about 1.6 s, where it
  // switches itself off.
  EXPECT_NEAR(o->Position().x, 27.5f, 0.1f);
  Wait(0.5f);
  EXPECT_TRUE(fire->isMovingBack);
  Wait(1.0f);
  EXPECT_FALSE(o->ActiveSelf());

  engine::LogCapture log;
  o->SetActive(true);
  // Moved off its start so that the return to x = 30 is the respawn's doing. The respawn also has
  // to restore the leftward speed of -5 and clear the way-back flag, or the next run would begin
  // in the wrong state.
  o->SetPosition({28, 3, 0});
  fire->IOnRespawn();
  EXPECT_TRUE(log.Has("RRR"));
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(o->Position().x, 30);
  EXPECT_EQ(fire->speed, -5);
  EXPECT_FALSE(fire->isMovingBack);
}

TEST_F(DamageTest, WallOfFireBurnsThePlayerItTouches) {
  engine::SceneObject* o = Zone("Fire", {2, 1}, {1, 2}, "Untagged");
  // Speed 0 holds the fire at x = 2 so that the player can be moved into it. One touch takes all
  // 1000 health.
  o->AddComponent<FireEvil>()->speed = 0;
  engine.StepFrames(2);
  MovePlayerTo(2);
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 0);
}

}  // namespace
}  // namespace game::testing
