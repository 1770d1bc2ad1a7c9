// The other damage dealers and moving hazards, the practice dummy and the fighting dump.
#include <cmath>

#include "fight_world.h"
#include "game/enemies/damage/damage_markers.h"
#include "game/enemies/damage/deal_damage.h"
#include "game/enemies/damage/flame_fire.h"
#include "game/enemies/damage/give_damage.h"
#include "game/enemies/damage/give_damage_to_target.h"
#include "game/enemies/damage/projectiles/falling_projectile_bullet.h"
#include "game/enemies/damage/projectiles/fire_ball_ai.h"
#include "game/enemies/damage/projectiles/pathed_projectile.h"
#include "game/enemies/damage/projectiles/simple_projectile.h"
#include "game/enemies/damage/smart_damage_object.h"
#include "game/enemies/fight_state_dump.h"
#include "game/enemies/practice_dummy.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class HazardTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    P()->blinking = 0;
    // Without this, the push of a hit could carry the player out of the hazard before the next hit
    // is due.
    P()->knockBackBeHit = false;
  }
  template <class T>
  T* Dealer(Vec2 center, Vec2 size = {1, 1}) {
    // The object is named after the C++ type, whose text depends on the implementation, so tests
    // should keep the returned pointer and not search by name.
    engine::SceneObject* o = Zone(typeid(T).name(), center, size, "Untagged");
    return o->AddComponent<T>();
  }
  void MovePlayerTo(float x) {
    Vec3 p = P()->Owner()->Position();
    P()->Owner()->SetPosition({x, p.y, p.z});
  }
};

TEST_F(HazardTest, APathedShotFliesToItsDestinationAndVanishesThere) {
  engine::SceneObject* end = engine.CreateObject("End");
  end->SetPosition({14, 3, 0});
  engine::SceneObject* tpl = engine.CreateTemplate("Pathed");
  auto* shotTpl = tpl->AddComponent<PathedProjectile>();
  shotTpl->DestroyEffect = Effect("Fizzle");
  engine::SceneObject* s = engine.CreateObject("Spawner");
  s->SetPosition({10, 3, 0});
  auto* spawner = s->AddComponent<PathedProjectileSpawner>();
  spawner->Projectile = shotTpl;
  spawner->Destination = end;
  spawner->speed = 4;
  spawner->fireRate = 0.5f;
  engine.StepFrames(1);
  // Shots leave about 0.5 s and 1.0 s in, so the two counts are taken just after each launch.
  Wait(0.55f);
  ASSERT_EQ(CountActive("Pathed"), 1);
  Wait(0.5f);
  EXPECT_EQ(CountActive("Pathed"), 2);
  gm->State = GameState::Pause;
  // Each flight takes 1 s, so both shots land during this wait. A shot launched at 1.5 s despite
  // the pause would still be flying at the end, and the count of 0 would show it.
  Wait(1.2f);  // both arrive (4 units at 4 units/s); none new while paused
  EXPECT_EQ(CountActive("Pathed"), 0);
  EXPECT_EQ(CountActive("Fizzle"), 2);
}

TEST_F(HazardTest, APathedShotIsShotDownOnlyWhenItCanBeKilled) {
  engine::SceneObject* a = engine.CreateObject("Sturdy");
  auto* sturdy = a->AddComponent<PathedProjectile>();
  sturdy->TakeDamage(100, {0, 0}, nullptr, {});
  EXPECT_FALSE(a->IsRemoved());
  engine::SceneObject* b = engine.CreateObject("Frail");
  auto* frail = b->AddComponent<PathedProjectile>();
  frail->canBeKill = true;
  frail->TakeDamage(100, {0, 0}, nullptr, {});
  EXPECT_TRUE(b->IsRemoved());
}

TEST_F(HazardTest, AFallingRowIsCentredFallsAfterItsDelayAndSkipsShotsRemovedEarly) {
  engine::SceneObject* tpl = engine.CreateTemplate("Drop");
  auto* drop = tpl->AddComponent<FallingProjectileBulletBullet>();
  engine::SceneObject* row = engine.CreateObject("Row");
  row->SetPosition({20, 8, 0});
  auto* r = row->AddComponent<FallingProjectileBullet>();
  r->bullet = drop;
  // Three shots spaced 1.5 apart around x = 20 stand at 18.5, 20 and 21.5.
  r->Init(3, 0.5f, 2, 1.5f);
  engine.StepFrames(1);
  ASSERT_EQ(r->bullets.size(), 3u);
  EXPECT_NEAR(r->bullets[0]->Owner()->Position().x, 18.5f, 1e-4f);
  EXPECT_NEAR(r->bullets[2]->Owner()->Position().x, 21.5f, 1e-4f);
  // The middle shot goes while the row is still waiting. Both the start of the fall and the later
  // clean-up must pass over its entry.
  engine::Remove(r->bullets[1]->Owner());
  // At 0.4 s the 0.5 s delay still holds the shots at y = 8. By 1.0 s they have fallen for half a
  // second at 2 units/s, down to about 7; the tolerance allows for frame rounding.
  Wait(0.4f);
  EXPECT_NEAR(r->bullets[0]->Owner()->Position().y, 8, 1e-4f);
  Wait(0.6f);  // about half a second of falling at 2 units/s
  EXPECT_NEAR(r->bullets[0]->Owner()->Position().y, 7, 0.1f);
  EXPECT_EQ(r->bullets[2]->ownerObject.Get(), row);
  r->RemoveAllBullets();
  EXPECT_EQ(CountActive("Drop"), 0);
}

TEST_F(HazardTest, AFallingShotBlowsUpOnWhatItHits) {
  engine::SceneObject* tpl = engine.CreateTemplate("Drop");
  tpl->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  tpl->AddComponent<engine::CircleCollider>()->isTrigger = true;
  auto* drop = tpl->AddComponent<FallingProjectileBulletBullet>();
  // The mask names the player and the ground but not the shots, so two touching shots do not set
  // each other off.
  drop->targetLayer = engine::LayerMask::Bit(kPlayerLayer) | GroundMask();
  drop->damageToGive = 100;
  drop->ExplosionFX = Effect("Bang");
  engine::SceneObject* row = engine.CreateObject("Row");
  row->SetPosition({0, 4, 0});
  auto* r = row->AddComponent<FallingProjectileBullet>();
  r->bullet = drop;
  r->Init(2, 0.1f, 6, 0.3f);  // two shots close enough to touch
  Wait(1.0f);
  // Both shots cost 100 within a moment of each other, which works because the fixture sets the
  // player's blinking time to 0.
  EXPECT_EQ(P()->Health, 800);  // both shots land on the player
  EXPECT_EQ(CountActive("Drop"), 0);
  EXPECT_EQ(CountActive("Bang"), 2);
}

TEST_F(HazardTest, AFlameHurtsOncePerBurst) {
  engine::SceneObject* o = Zone("Flame", {0, 1}, {2, 2}, "Untagged");
  // The object is switched off while the component is added, so fireRate is set before the flame's
  // loop starts.
  o->SetActive(false);
  auto* flame = o->AddComponent<FlameFire>();
  flame->fireRate = 2;
  o->SetActive(true);
  // With a rate of 2 the flame waits first and then burns: nothing at 1.9 s, one hit by 2.1 s,
  // still one at 3.1 s and a second by 4.1 s. The player stands in it throughout, so a burst hurts
  // once and not on each frame.
  Wait(1.9f);
  EXPECT_EQ(P()->Health, 1000);
  Wait(0.2f);
  EXPECT_EQ(P()->Health, 950);
  Wait(1.0f);
  EXPECT_EQ(P()->Health, 950);
  Wait(1.0f);
  EXPECT_EQ(P()->Health, 900);
  flame->Owner()->SetActive(false);
  flame->Owner()->SetActive(true);  // the loop starts again from its wait
  Wait(1.9f);
  EXPECT_EQ(P()->Health, 900);
}

TEST_F(HazardTest, AFireBallPointsAlongItsMotionAndOnlyShotsPutItOut) {
  engine::SceneObject* o = engine.CreateObject("FireBall");
  o->SetPosition({10, 2, 0});
  auto* ball = o->AddComponent<FireBallAI>();
  engine.StepFrames(1);
  // Direction comes from the change in position between frames: moving up gives a y scale of 1,
  // moving down gives -1.
  o->SetPosition({10, 3, 0});
  engine.StepFrames(1);
  EXPECT_EQ(o->LocalScale().y, 1);
  o->SetPosition({10, 2.5f, 0});
  engine.StepFrames(1);
  EXPECT_EQ(o->LocalScale().y, -1);
  // What matters is who dealt the damage: the player's own blow does nothing, while an object
  // carrying a projectile puts the ball out.
  ball->TakeDamage(10, {0, 0}, P()->Owner(), {});
  EXPECT_TRUE(o->ActiveSelf());
  engine::SceneObject* shot = engine.CreateObject("Shot");
  shot->AddComponent<SimpleProjectile>()->timeToLive = 5;
  ball->TakeDamage(10, {0, 0}, shot, {});
  EXPECT_FALSE(o->ActiveSelf());
  // The ball was switched off and not removed, so a respawn can bring it back.
  ball->OnPlayerRespawnInThisCheckPoint(nullptr, P());
  EXPECT_TRUE(o->ActiveSelf());
}

TEST_F(HazardTest, ADamageVolumeSparesAPlayerStandingOnItWhenItCanBeJumpedOn) {
  engine::SceneObject* block = Box("Block", {6, 0.25f}, {2, 0.5f});
  // A second collider on the same block: the solid one carries the player, the trigger is there
  // for the damage volume.
  block->AddComponent<engine::BoxCollider>()->isTrigger = true;
  block->AddComponent<GiveDamage>()->Damage = 30;
  block->AddComponent<CanBeJumpOn>();
  MovePlayerTo(6);
  P()->Owner()->SetPosition({6, 1.5f, 0});
  Wait(0.5f);  // lands on the block and stands there
  // Without this check the test would also pass if the player had missed the block and was never
  // near the damage.
  ASSERT_EQ(P()->controller->collisions.hitBelowObj.Get(), block);
  EXPECT_EQ(P()->Health, 1000);
}

TEST_F(HazardTest, ADamageVolumeHurtsOnceOnEntryOrEveryStep) {
  auto* once = Dealer<GiveDamage>({0, 1});
  once->damageOnce = true;
  Wait(0.2f);
  EXPECT_EQ(P()->Health, 980);
  once->damageOnce = false;
  // Without damageOnce each physics step costs 20, so health ends at 940 after two steps or 920
  // after three; hence the upper bound instead of an exact value.
  engine.StepFrames(3);  // three frames at 60 Hz: two or three physics steps
  EXPECT_LE(P()->Health, 940);
}

TEST_F(HazardTest, ATargetDealerWaitsItsRateOrUntilItIsEnabledAgain) {
  TestEnemy* e = MakeEnemy(10, "Victim", false);
  e->Owner()->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  engine.StepFrames(1);
  auto* dealer = Dealer<GiveDamageToTarget>({10, 0.5f});
  dealer->targetLayer = EnemyMask();
  dealer->damageRate = 0.5f;
  // Each hit takes 20: the first at once (80), the next after 0.5 s (60). A repeat is already
  // pending when repeatDamage is turned off, so one more lands (40) before the dealer stays
  // blocked.
  Wait(0.3f);
  EXPECT_EQ(e->currentHealth, 80);
  Wait(0.5f);
  EXPECT_EQ(e->currentHealth, 60);
  dealer->repeatDamage = false;
  Wait(1.0f);
  EXPECT_EQ(e->currentHealth, 40);  // the pending repeat, then blocked
  // Switching the dealer off and on lifts the block, and the target still inside is hit again
  // without having to leave.
  dealer->SetEnabled(false);
  dealer->SetEnabled(true);
  Wait(0.1f);
  EXPECT_EQ(e->currentHealth, 20);
}

TEST_F(HazardTest, ASmartHazardKillsOrHurtsAndCanBeDestroyed) {
  auto* hurt = Dealer<SmartDamageObject>({0, 1});
  hurt->damageType = DamageType::DAMAGE;
  hurt->HurtEffect = Effect("Chip");
  engine.StepFrames(2);
  EXPECT_EQ(P()->Health, 970);
  // The hazard survives 20 damage and goes when the total reaches 50. The chip effect appears even
  // for the hit it survives.
  hurt->TakeDamage(20, {0, 0}, nullptr, {});
  EXPECT_EQ(CountActive("Chip"), 1);
  EXPECT_FALSE(hurt->Owner()->IsRemoved());
  hurt->TakeDamage(30, {0, 0}, nullptr, {});
  EXPECT_TRUE(hurt->Owner()->IsRemoved());

  // The damage type is left at its default here, which takes the remaining 970 health in one go.
  Dealer<SmartDamageObject>({0, 1});  // KILL
  engine.StepFrames(3);
  EXPECT_EQ(P()->Health, 0);
}

TEST_F(HazardTest, ABlowHitsEveryTargetInItsBoxOrOnlyTheFirst) {
  TestEnemy* a = MakeEnemy(10, "A");
  TestEnemy* b = MakeEnemy(11.5f, "B");
  for (bool multi : {false, true}) {
    engine::SceneObject* o = engine.CreateObject("Blow");
    // The 4-wide box reaches from 8.75 to 12.75 and covers both enemies, so it is multiDamage that
    // decides how many are hit.
    o->SetPosition({10.75f, 0.5f, 0});
    auto* blow = o->AddComponent<DealDamage>();
    blow->attackZone = {4, 2};
    blow->CollisionMask = EnemyMask();
    blow->multiDamage = multi;
    engine.StepFrames(1);
  }
  // One target in the first pass and two in the second make three hits of 30. The sum is compared
  // because which enemy counts as first is left open.
  EXPECT_EQ(a->currentHealth + b->currentHealth, 200 - 90);
  EXPECT_GT(a->knockBackForce.x + b->knockBackForce.x, 0);
}

TEST_F(HazardTest, ThePracticeDummyVanishesWhenItDiesAndTheDumpShowsIt) {
  auto* dummy = MakeEnemy<PracticeDummy>(4, "Dummy");
  dummy->Owner()->AddComponent<engine::SpriteRenderer>();
  // Set before the damage, since the effect is spawned at the moment of death.
  dummy->dieFX = Effect("Puff");
  GlobalValue::normalBullet(6);
  GlobalValue::grenade(9);
  dummy->TakeDamage(40, {0, 0}, nullptr, {});
  nlohmann::json dump;
  FillFightStateDump(dump);
  // The exact size shows that the dummy is listed once and that nothing else in the scene counts
  // as an enemy.
  ASSERT_EQ(dump["enemies"].size(), 1u);
  EXPECT_EQ(dump["enemies"][0]["kind"], "PracticeDummy");
  EXPECT_EQ(dump["enemies"][0]["name"], "Dummy");
  EXPECT_EQ(dump["enemies"][0]["health"], 60);
  EXPECT_EQ(dump["enemies"][0]["state"], "IDLE");  // waiting to chase after the hit
  EXPECT_EQ(dump["bullets"], 6);
  EXPECT_EQ(dump["grenades"], 9);

  dummy->TakeDamage(60, {0, 0}, nullptr, {});
  EXPECT_EQ(CountActive("Puff"), 1);
  // The dead dummy is hidden and no longer collides, but its object is not removed, so its
  // components can still be read.
  EXPECT_FALSE(
      static_cast<engine::Component*>(dummy->GetComponent<engine::SpriteRenderer>())->Enabled());
  EXPECT_FALSE(dummy->GetComponent<engine::BoxCollider>()->Enabled());
  // The same json is filled a second time, so entry 0 must hold the new state and not the one from
  // the first dump.
  FillFightStateDump(dump);
  EXPECT_EQ(dump["enemies"][0]["isDead"], true);
  EXPECT_EQ(dump["enemies"][0]["state"], "DEATH");
}

}  // namespace
}  // namespace game::testing
