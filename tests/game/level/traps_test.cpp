/*
 * Puts bricks, springs, bridges, rockets, spawners and other traps into a small play scene and
 * checks how they act on the player and on each other. A test calls PlayScene(), builds and fills
 * its trap, calls Start(), then advances time in frames of 1/60 s with Steps() and reads the
 * trap's public state. DamageRecorder and ItemCounter take the place of real targets by
 * implementing interfaces that the traps call. Many frame counts fall just before or just after a
 * delay, so changing a delay or the frame length means working them out again.
 */
#include <cmath>

#include "game/level/hazards/laser_bullet_up_down.h"
#include "game/level/hazards/laser_bullet_up_down_manager.h"
#include "game/level/hazards/obstacle_rotate.h"
#include "game/level/hazards/rocket.h"
#include "game/level/hazards/rotate_around.h"
#include "game/level/hazards/stand_falling_spiked_object.h"
#include "game/level/mechanisms/auto_spawn.h"
#include "game/level/mechanisms/block.h"
#include "game/level/mechanisms/bridge.h"
#include "game/level/mechanisms/destroyable.h"
#include "game/level/mechanisms/show_hide_platformer.h"
#include "game/level/mechanisms/spring.h"
#include "game/level/mechanisms/trigger_obstacles.h"
#include "level_world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

// The bricks' enemiesLayer and the crate's collisionLayer are masks of this layer, so a target
// must be put on it to be hit.
constexpr int kEnemyLayer = 10;

// Records the damage it takes.
class DamageRecorder : public engine::Component, public ICanTakeDamage {
 public:
  // Counts the calls, while the fields below keep the latest one only; a check of damage alone
  // would miss a second, equal blow.
  int hits = 0;
  float damage = 0;
  Vec2 force;
  engine::ObjectRef instigator;
  void TakeDamage(float d, Vec2 f, engine::SceneObject* by, Vec3) override {
    ++hits;
    damage = d;
    force = f;
    instigator = by;
  }
};

// Counts the items it is asked to drop.
class ItemCounter : public engine::Component, public ISpawnItem {
 public:
  int dropped = 0;
  void SpawnItem() override { ++dropped; }
};

// Fixture for the traps. The helpers rely on the player that PlayScene() makes, so that call comes
// first in each test.
class TrapsTest : public LevelWorld {
 protected:
  // The player can bump bricks with its head.
  void PlayScene() {
    MakePlayScene(false);
    // Set after the scene exists, because the mask belongs to the player's controller. Without the
    // brick bit the head would pass through bricks, which lie on a layer of their own.
    P()->controller->collisionMask = GroundMask() | engine::LayerMask::Bit(kBrickLayer);
  }
  // Builds a 1 × 1 brick around its centre, so one at y = 2.9 spans 2.4 to 3.4. The caller may
  // still change its fields or add components before Start().
  Block* Brick(Vec2 centre, Block::BlockTyle type, int maxHit) {
    engine::SceneObject* o = Box("Brick", centre, {1, 1});
    o->SetLayer(kBrickLayer);
    o->AddComponent<engine::SpriteRenderer>();
    auto* b = o->AddComponent<Block>();
    b->blockTyle = type;
    b->maxHit = maxHit;
    b->enemiesLayer = engine::LayerMask::Bit(kEnemyLayer);
    return b;
  }
  // Jumps and waits until the player stands again.
  void JumpAndLand() {
    P()->Jump();
    // 90 frames are 1.5 s, enough for the whole jump. The assertion below ends only this helper
    // when it fails; the calling test goes on.
    Steps(90);
    ASSERT_TRUE(P()->isGrounded());
  }
  engine::SceneObject* Template(const char* name) {
    engine::SceneObject* t = engine.CreateTemplate(name);
    return t;
  }
  // Clones carry the name of their template, so the template itself has to be left out, as do
  // removed objects that are still listed. Inactive objects do count.
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (engine::SceneObject* o : engine.AllObjects())
      if (!o->IsTemplate() && !o->IsRemoved() && o->Name() == name) ++n;
    return n;
  }
  void KillAndRespawn() {
    LevelManager::Instance->KillPlayer();
    // 100 frames are about 1.67 s, which leaves some ten frames after the respawn for the traps to
    // reset.
    Steps(100);  // 1.5 s to the respawn
  }
};

TEST_F(TrapsTest, BrickTakesOneHitPerBumpAndGivesItsItemOnce) {
  PlayScene();
  Block* rocky = Brick({0, 2.9f}, Block::BlockTyle::Rocky, 1);
  auto* items = rocky->Owner()->AddComponent<ItemCounter>();
  Start();
  JumpAndLand();
  EXPECT_EQ(items->dropped, 1);
  EXPECT_TRUE(rocky->isShowed);
  // The only hit is already used up, so this bump must neither drop a second item nor push
  // currentHitLeft below 0.
  JumpAndLand();
  EXPECT_EQ(items->dropped, 1);
  EXPECT_EQ(rocky->currentHitLeft, 0);
  EXPECT_TRUE(rocky->Owner()->GetComponent<engine::BoxCollider>()->Enabled());  // still solid
}

TEST_F(TrapsTest, BrickWithThreeHitsBreaksOnTheThirdAndIgnoresBumpsWithinAHit) {
  PlayScene();
  Block* brick = Brick({0, 2.9f}, Block::BlockTyle::Destroyable, 3);
  Start();
  // Two calls with no frame between them cost one hit, 3 to 2. The frames stepped afterwards let
  // that hit end, so that the jump counts as a new one and leaves 1.
  brick->BoxHit(nullptr);
  brick->BoxHit(nullptr);  // same hit
  EXPECT_EQ(brick->currentHitLeft, 2);
  Steps(2);
  JumpAndLand();
  EXPECT_EQ(brick->currentHitLeft, 1);
  // Taken before the last bump: that bump destroys the brick, after which the raw pointer must not
  // be used, while the reference reads as null.
  engine::ObjectRef ref(brick->Owner());
  JumpAndLand();
  EXPECT_EQ(ref.Get(), nullptr);
}

TEST_F(TrapsTest, BumpKillsAndThrowsUpTheEnemyStandingOnTheBrick) {
  PlayScene();
  Block* brick = Brick({0, 2.9f}, Block::BlockTyle::Rocky, 2);
  brick->offsetCheckEnemyY = 0.6f;  // the circle reaches above the brick's top
  // The enemy's bottom is at 3.9 − 0.5 = 3.4, exactly the top of the brick, so it stands there
  // without overlapping it.
  engine::SceneObject* enemy = Box("Enemy", {0, 3.9f}, {0.8f, 1});
  enemy->SetLayer(kEnemyLayer);
  auto* rec = enemy->AddComponent<DamageRecorder>();
  Start();
  JumpAndLand();
  EXPECT_EQ(rec->hits, 1);
  EXPECT_EQ(rec->damage, 10000);
  EXPECT_EQ(rec->force, (Vec2{0, 7}));
  EXPECT_EQ(rec->instigator.Get(), brick->Owner());
}

TEST_F(TrapsTest, HiddenBlockIsInvisibleButSolidUntilBumped) {
  PlayScene();
  Block* hidden = Brick({0, 2.9f}, Block::BlockTyle::Hidden, 1);
  Start();
  auto* sr = hidden->Owner()->GetComponent<engine::SpriteRenderer>();
  // The qualified name picks the Enabled() of the Component base class, whatever the renderer
  // class itself declares under that name.
  EXPECT_FALSE(sr->Component::Enabled());
  // Nothing but this jump lies between the two checks of the renderer, so the bump is what reveals
  // the block.
  JumpAndLand();
  EXPECT_TRUE(sr->Component::Enabled());
  EXPECT_TRUE(hidden->isShowed);
}

// Landing on a spring sets the take-off speed to 2 × pushHeight ÷ timeToJumpApex: 25 units/s
// with the defaults, a rise of 25² ÷ (2 × 37.5) ≈ 8.33 units (a little less frame by frame).
TEST_F(TrapsTest, SpringLaunchesWithTheSpeedItsHeightGives) {
  PlayScene();
  // The pad's top is at 0.25 + 0.25 = 0.5, which is why 0.5 is taken off the peak below to get the
  // rise.
  engine::SceneObject* pad = Box("Spring", {3, 0.25f}, {1.2f, 0.5f});
  Spring* spring = pad->AddComponent<Spring>();
  Start();
  P()->Owner()->SetPosition({3, 2, 0});
  float peak = 0, launch = 0;
  bool launched = false;
  // Steps singly to catch the first frame with upward speed, then follows the feet until the speed
  // turns negative. The 200 frames bound the loop if the spring does not fire.
  for (int f = 0; f < 200 && !(launched && P()->velocity.y < 0); ++f) {
    Steps(1);
    if (!launched && P()->velocity.y > 0) {
      launched = true;
      launch = P()->velocity.y;
      peak = PlayerFeet().y;
    }
    if (launched) peak = std::max(peak, PlayerFeet().y);
  }
  ASSERT_TRUE(launched);
  EXPECT_FLOAT_EQ(launch, 2 * spring->pushHeight / P()->timeToJumpApex);
  // Frame by frame, gravity takes dv = 37.5 ÷ 60 = 0.625 off the speed before each move, so the
  // speed is used up after n = 40 frames. Should rounding give 39 instead, the sum stays the same,
  // since the fortieth frame adds no height.
  const float v0 = 25, dv = 37.5f * kDt;
  const int n = static_cast<int>(std::floor(v0 / dv));
  // Sums v0 − k·dv for k = 1 to n: (25 × 40 − 0.625 × 820) ÷ 60 = 8.125 units. The smooth formula
  // gives 8.33, and the second check allows one frame of launch speed, about 0.42, for the
  // difference.
  const float discrete = (v0 * n - dv * n * (n + 1) / 2.0f) * kDt;
  EXPECT_NEAR(peak - 0.5f, discrete, 1e-2f);
  EXPECT_NEAR(peak - 0.5f, 25 * 25 / 75.0f, 25 * kDt);
}

TEST_F(TrapsTest, BridgeFallsOnlyAfterItsDelayAndIsBackAfterTheRespawn) {
  PlayScene();
  engine::SceneObject* piece = Box("Bridge", {20, 1.75f}, {3, 0.5f});
  piece->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  Bridge* bridge = piece->AddComponent<Bridge>();
  Start();
  P()->Owner()->SetPosition({20, 2.75f, 0});
  Steps(3);
  ASSERT_TRUE(bridge->isWorking);
  // With the 3 frames above this makes 27, still inside the delay; the 30 frames that follow take
  // it past the delay and into the fall.
  Steps(24);  // 0.45 s after the first step on it
  EXPECT_EQ(piece->Position().y, 1.75f);
  Steps(30);
  EXPECT_LT(piece->Position().y, 1.7f);
  EXPECT_FALSE(piece->GetComponent<engine::BoxCollider>()->Enabled());
  // The player dropped to the floor with it; a death and a respawn put the bridge back.
  KillAndRespawn();
  // The reset is checked part by part, because position, body type, collider and isWorking are
  // separate states and a bridge with one of them left over would not behave like a new one.
  EXPECT_EQ(piece->Position(), (Vec3{20, 1.75f, 0}));
  EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_TRUE(piece->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_FALSE(bridge->isWorking);
}

TEST_F(TrapsTest, BridgeWithAfterTimeComesBackByItself) {
  PlayScene();
  engine::SceneObject* piece = Box("Bridge", {20, 1.75f}, {3, 0.5f});
  piece->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  Bridge* bridge = piece->AddComponent<Bridge>();
  bridge->respawnType = Bridge::RespawnType::AfterTime;
  bridge->delayRespawn = 1;
  Start();
  // Started by hand, so no player has to stand on the piece, and nobody dies here: the return
  // comes from the bridge's own timer. It has fallen after 60 frames and is back by frame 95,
  // about 1.58 s after this call.
  bridge->Work();
  Steps(60);
  EXPECT_LT(piece->Position().y, 1.7f);
  Steps(35);
  EXPECT_EQ(piece->Position(), (Vec3{20, 1.75f, 0}));
  EXPECT_FALSE(bridge->isWorking);
}

// Once its radar finds the player the rocket faces them every frame and closes in by its speed.
TEST_F(TrapsTest, RocketTurnsTowardThePlayerAndHomesIn) {
  PlayScene();
  Start();
  engine::SceneObject* o = engine.CreateObject("Rocket");
  o->SetPosition({-5, 3, 0});
  o->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  auto* trigger = o->AddComponent<engine::CircleCollider>();
  trigger->radius = 0.2f;
  trigger->isTrigger = true;
  auto* rocket = o->AddComponent<Rocket>();
  rocket->targetLayer = PlayerMask();
  rocket->speed = 4;
  // The rocket removes itself when it goes off, so its end is read through the reference and not
  // through the raw pointer.
  engine::ObjectRef ref(o);
  Steps(1);
  ASSERT_TRUE(rocket->isDetect);
  EXPECT_EQ(rocket->target.Get(), P()->Owner());
  for (int f = 0; f < 20; ++f) {
    const Vec2 before = P()->Owner()->Position().xy() - o->Position().xy();
    Steps(1);
    const Vec2 to = P()->Owner()->Position().xy() - o->Position().xy();
    const float facing = std::atan2(to.y, to.x) * engine::kRad2Deg;
    float z = o->EulerAngles().z;
    // atan2 gives −180 to 180 degrees but the Euler angle runs from 0 to 360, so an angle such as
    // 340 has to become −20 before the two can be compared.
    if (z > 180) z -= 360;
    ASSERT_NEAR(z, facing, 0.5f) << "frame " << f;
    // The gap shrinks by 4 ÷ 60 ≈ 0.067 units a frame, the full speed, which holds only if the
    // rocket flies straight at the player.
    ASSERT_NEAR(before.Length() - to.Length(), 4 * kDt, 1e-3f) << "frame " << f;
  }
  Steps(60);
  EXPECT_EQ(ref.Get(), nullptr);  // it reached the player and went off
}

TEST_F(TrapsTest, SpawnerMakesExactlyItsMaximumAndStoresItsCount) {
  PlayScene();
  engine::SceneObject* tpl = Template("Crate");
  engine::SceneObject* o = engine.CreateObject("Spawner 7");
  o->SetPosition({5, 3, 0});
  auto* spawn = o->AddComponent<AutoSpawn>();
  spawn->SpawnObjects = {engine::ObjectRef(tpl)};
  spawn->maxItemsSpawned = 3;
  // Equal bounds make the interval a fixed 0.2 s. Three spawns then need about 0.6 s, so the 2 s
  // stepped below leave ample time for a fourth if the maximum failed.
  spawn->TimeMin = spawn->TimeMax = 0.2f;
  spawn->autoSpawn = true;
  Start();
  Steps(120);
  EXPECT_EQ(CountNamed("Crate"), 3);
  EXPECT_EQ(spawn->counter, 3);
  // Disabling the component stores its count under the name of its object. It also keeps this
  // spawner from adding crates while the second one runs.
  spawn->SetEnabled(false);
  EXPECT_EQ(GlobalValue::AutoSpawnGet("Spawner 7"), 3);
  // The next run starts counting afresh and stops at the maximum again.
  engine::SceneObject* again = engine.CreateObject("Spawner 7");
  auto* next = again->AddComponent<AutoSpawn>();
  next->SpawnObjects = {engine::ObjectRef(tpl)};
  next->maxItemsSpawned = 3;
  next->TimeMin = next->TimeMax = 0.2f;
  next->autoSpawn = true;
  Steps(120);
  EXPECT_EQ(CountNamed("Crate"), 6);
  // Here the whole object is switched off instead of the component, and the count must be stored
  // on this path too.
  again->SetActive(false);
  EXPECT_EQ(GlobalValue::AutoSpawnGet("Spawner 7"), 3);
}

TEST_F(TrapsTest, SpawnerWithoutTemplatesDoesNothing) {
  PlayScene();
  auto* spawn = engine.CreateObject("Empty Spawner")->AddComponent<AutoSpawn>();
  // Spawning is switched on, so the empty list of templates is the only thing that holds the
  // spawner back.
  spawn->autoSpawn = true;
  Start();
  Steps(60);
  EXPECT_EQ(spawn->counter, 0);
}

TEST_F(TrapsTest, SpikedBlockShakesForASecondFallsAndShattersOnTheGround) {
  PlayScene();
  engine::SceneObject* o = Box("Spikes", {6, 4}, {1, 1});
  auto* spikes = o->AddComponent<StandFallingSpikedObject>();
  spikes->speed = 10;
  spikes->passengerMask = PlayerMask();
  engine::SceneObject* fx = Template("Shards");
  spikes->destroyFX = fx;
  Start();
  Steps(2);
  EXPECT_FALSE(spikes->isWorked);  // the player is more than 3 units away
  // Now 2 units away along x, within the trigger distance. 2 + 55 frames are 0.95 s, still shaking
  // with y unchanged; 10 more pass the full second and the fall begins.
  P()->Owner()->SetPosition({8, 0.75f, 0});
  Steps(2);
  ASSERT_TRUE(spikes->isWorked);
  Steps(55);
  EXPECT_EQ(o->Position().y, 4);
  EXPECT_FALSE(spikes->isMoving);
  Steps(10);
  EXPECT_TRUE(spikes->isMoving);
  // At 10 units/s these 30 frames allow 5 units of fall, more than the 3.5 from the block's bottom
  // edge to y = 0.
  Steps(30);
  // The block is switched off and not removed, so the respawn can bring the same object back.
  EXPECT_FALSE(o->ActiveSelf());
  EXPECT_EQ(CountNamed("Shards"), 1);
  // A death and a respawn hang it up again.
  KillAndRespawn();
  EXPECT_TRUE(o->ActiveSelf());
  EXPECT_EQ(o->Position(), (Vec3{6, 4, 0}));
}

// Standing on the spiked block sets it off too; while it falls it carries the player down.
TEST_F(TrapsTest, SpikedBlockCarriesThePlayerStandingOnIt) {
  PlayScene();
  engine::SceneObject* o = Box("Spikes", {20, 6}, {2, 1});
  auto* spikes = o->AddComponent<StandFallingSpikedObject>();
  spikes->speed = 3;
  spikes->passengerMask = PlayerMask();
  spikes->verticalRayCount = 6;
  spikes->detectPlayerDistanceX = 0;  // only standing on it counts here
  Start();
  P()->Owner()->SetPosition({20, 7.2f, 0});
  Steps(20);
  ASSERT_TRUE(spikes->isWorked);
  Steps(50);
  ASSERT_TRUE(spikes->isMoving);
  for (int f = 0; f < 20; ++f) {
    Steps(1);
    // The block falls 3 ÷ 60 = 0.05 units a frame, so with a tolerance of 0.002 a player carried
    // even one frame late would fail.
    ASSERT_NEAR(PlayerFeet().y, o->Position().y + 0.5f, 2e-3f) << "frame " << f;
    ASSERT_TRUE(P()->isGrounded());
  }
  EXPECT_LT(o->Position().y, 5.8f);
}

// The gun sends one shot per point up to numberBullet; each waits at its point and then
// crosses at 20 degrees below the horizontal towards the side of directAttack.
TEST_F(TrapsTest, LaserGunSendsItsShotsInTurnAndTheyAttackAtASlant) {
  engine::LogCapture log;
  PlayScene();
  engine::SceneObject* tpl = Template("Laser");
  tpl->AddComponent<LaserBulletUpDown>();
  engine::SceneObject* gun = engine.CreateObject("Gun");
  // The gun stays inactive until its points and fields are filled in, so it does not start working
  // with an empty list.
  gun->SetActive(false);
  gun->SetPosition({0, 8, 0});
  auto* m = gun->AddComponent<LaserBulletupDownManager>();
  m->laserBullet = tpl;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject* pt = engine.CreateObject("Point", gun);
    pt->SetLocalPosition({2, -1.0f * i, 0});
    m->Points.emplace_back(pt);
  }
  // There are three points but only two shots, so the number and not the list sets the end. At 0.5
  // s apart, a third would have been logged within the 2.5 s stepped below.
  m->numberBullet = 2;
  m->delaySpawn = 0.5f;
  m->directAttack = {1, -1};
  gun->SetActive(true);
  Start();
  Steps(150);
  EXPECT_TRUE(log.Has("Spawn: 0"));
  EXPECT_TRUE(log.Has("Spawn: 1"));
  EXPECT_FALSE(log.Has("Spawn: 2"));
  EXPECT_EQ(CountNamed("Laser"), 2);
  for (engine::SceneObject* o : engine.AllObjects()) {
    if (o->IsTemplate() || o->Name() != "Laser") continue;
    auto* shot = o->GetComponent<LaserBulletUpDown>();
    ASSERT_TRUE(shot->allowPlaying);
    // {1, −1} by itself would point at −45 degrees; the shot still leaves at −20, so directAttack
    // chooses the side and not the steepness.
    EXPECT_NEAR(std::atan2(shot->direction.y, shot->direction.x) * engine::kRad2Deg, -20, 1e-3f);
  }
}

TEST_F(TrapsTest, SwingingObstacleStopsOnGameOverAndResumesAfterTheRespawn) {
  PlayScene();
  auto* swing = engine.CreateObject("Swing")->AddComponent<ObstacleRotate>();
  swing->speed = 60;
  Start();
  Steps(10);
  const float z = swing->Owner()->EulerAngles().z;
  Steps(1);
  EXPECT_NE(swing->Owner()->EulerAngles().z, z);
  LevelManager::Instance->KillPlayer();
  // One frame lets the stop take effect before the angle is noted. The 30 frames after it end
  // about 0.5 s after the death, well before the respawn; the next 70 go past it.
  Steps(1);
  const float frozen = swing->Owner()->EulerAngles().z;
  Steps(30);
  EXPECT_EQ(swing->Owner()->EulerAngles().z, frozen);
  Steps(70);
  const float resumed = swing->Owner()->EulerAngles().z;
  Steps(1);
  EXPECT_NE(swing->Owner()->EulerAngles().z, resumed);
}

TEST_F(TrapsTest, StopTimeFreezesAndReleasesASpinner) {
  engine::LogCapture log;
  PlayScene();
  auto* spin = engine.CreateObject("Spinner")->AddComponent<RotateAround>();
  spin->speed = 2;
  Start();
  spin->IOnStopMovingOn();
  EXPECT_TRUE(log.Has("IOnStopMovingOn"));
  const float z = spin->Owner()->EulerAngles().z;
  Steps(20);
  EXPECT_EQ(spin->Owner()->EulerAngles().z, z);
  spin->IOnStopMovingOff();
  Steps(10);
  // The speed counts in degrees per frame: 10 frames at 2 turn it clockwise by 20. Adding 360
  // before fmod keeps the result positive, so z = 5 gives 345. The 20 stopped frames add nothing.
  EXPECT_NEAR(spin->Owner()->EulerAngles().z, std::fmod(z - 20 + 360, 360.0f), 1e-2f);
}

TEST_F(TrapsTest, TriggerObstaclesHoldTheirTargetsUntilThePlayerEnters) {
  PlayScene();
  engine::SceneObject* target = engine.CreateObject("Saw");
  auto* spin = target->AddComponent<RotateAround>();
  engine::SceneObject* zone = Zone("Trap Trigger", {10, 1}, {1, 2}, "Untagged");
  zone->SetActive(false);  // filled in before its creation, as content is
  auto* trap = zone->AddComponent<TriggerObstacles>();
  trap->targets = {engine::ObjectRef(target)};
  zone->SetActive(true);
  Start();
  // The trap has switched off both the object and its RotateAround component, so both must be
  // switched on again when the player enters.
  EXPECT_FALSE(target->ActiveSelf());
  EXPECT_FALSE(spin->Enabled());
  P()->Owner()->SetPosition({10, 0.75f, 0});
  Steps(3);
  EXPECT_TRUE(trap->isWorked);
  EXPECT_TRUE(target->ActiveSelf());
  EXPECT_TRUE(spin->Enabled());
}

TEST_F(TrapsTest, ShowHidePlatformerShowsNeighbouringPairsInTurn) {
  PlayScene();
  std::vector<engine::SceneObject*> ps;
  for (int i = 0; i < 3; ++i) ps.push_back(Box("Step", {20.0f + 2 * i, 2}, {1, 0.3f}));
  auto* sh = engine.CreateObject("Steps")->AddComponent<ShowHidePlatformer>();
  for (auto* p : ps) sh->platformers.emplace_back(p);
  Start();
  // Writes one digit per platform in list order, 1 for shown.
  auto shown = [&] {
    std::string s;
    for (auto* p : ps) s += p->ActiveSelf() ? '1' : '0';
    return s;
  };
  // The pair is a platform and the one before it, wrapping round at the start: third and first,
  // then first and second, then second and third. The steps of 62 and 61 frames each cross one
  // change, about a second apart.
  EXPECT_EQ(shown(), "101");
  Steps(62);
  EXPECT_EQ(shown(), "110");
  Steps(61);
  EXPECT_EQ(shown(), "011");
}

TEST_F(TrapsTest, CrateBreaksAtZeroHealthAndBlastsItsNeighboursOnce) {
  PlayScene();
  engine::SceneObject* crate = Box("Crate", {30, 0.5f}, {1, 1});
  crate->SetLayer(kEnemyLayer);
  auto* d = crate->AddComponent<Destroyable>();
  d->makeDamageToOther = true;
  // The crate lies on the layer its own blast searches, so the blast can find the crate itself.
  // The neighbour must still be hit exactly once.
  d->collisionLayer = engine::LayerMask::Bit(kEnemyLayer);
  engine::SceneObject* near = Box("Near", {32, 0.5f}, {1, 1});
  near->SetLayer(kEnemyLayer);
  auto* rec = near->AddComponent<DamageRecorder>();
  Start();
  engine::ObjectRef ref(crate);
  // The first 60 must leave the crate standing and the second must break it, so its starting
  // health lies above 60 and is at most 120.
  d->TakeDamage(60, {}, nullptr, {});
  EXPECT_NE(ref.Get(), nullptr);
  d->TakeDamage(60, {}, nullptr, {});
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_EQ(rec->hits, 1);
  EXPECT_EQ(rec->damage, 100);
}

}  // namespace
}  // namespace game::testing
