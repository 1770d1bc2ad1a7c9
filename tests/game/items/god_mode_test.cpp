// God mode: taken at once or stored, what it protects from, the enemies it runs through, its
// trail, and its end on time.
#include "game/items/power_ups/god_item_prop.h"
#include "game/items/power_ups/item_action_ui.h"
#include "game/items/power_ups/shield_collect.h"
#include "game/util/ghost_sprites.h"
#include "power_up_world.h"

namespace game::testing {
namespace {

// An enemy stand-in on the enemy layer that counts the damage it takes.
class Target : public engine::Component, public ICanTakeDamage {
 public:
  // A running sum, so it equals the damage of a single hit only while `hits` is 1.
  float taken = 0;
  int hits = 0;
  void TakeDamage(float damage, engine::Vec2, engine::SceneObject*, engine::Vec3) override {
    taken += damage;
    ++hits;
  }
};

class GodModeTest : public PowerUpWorld {
 protected:
  // The settings are written before any frame is stepped, because the touch happens inside the
  // frames stepped here. The damage of 25 shows up only with the Damage kind; a Kill pick-up hits
  // with a value of its own.
  GodItemProp* TakeGod(float timeUse, GodmodeType type = GodmodeType::Kill) {
    auto* god = PickUp<GodItemProp>();
    god->timeUse = timeUse;
    god->type = type;
    god->damage = 25;
    engine.StepFrames(10);  // the touch, then the white flash
    return god;
  }
  // The object belongs to the engine. The contact test puts it on the player's own position, so
  // the two overlap from the first frame.
  Target* EnemyAt(engine::Vec2 at) {
    engine::SceneObject* o = engine.CreateObject("Enemy");
    o->SetLayer(kEnemyLayer);
    o->SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider>()->size = {0.8f, 0.8f};
    return o->AddComponent<Target>();
  }
};

TEST_F(GodModeTest, GodModeIgnoresDamageAndSpikesAndRunsOutOnTime) {
  MakeScene();
  auto* ghosts = P()->Owner()->AddComponent<GhostSprites>();
  GodItemProp* god = TakeGod(1);
  EXPECT_FALSE(god->Owner()->ActiveSelf());
  ASSERT_TRUE(P()->GodMode);
  EXPECT_TRUE(ghosts->allowGhost);
  // A hit that got through would leave 40, since MakeScene starts the player at 100 health.
  Hurt(60);
  EXPECT_EQ(P()->Health, 100);
  Zone("Spikes", P()->Owner()->Position().xy(), {2, 2}, "SpikeZone");
  engine.StepFrames(5);
  EXPECT_TRUE(P()->isPlaying);
  EXPECT_GT(P()->godModeTimeLeft, 0);

  // At 60 frames a second, the 10 frames in TakeGod, the 5 above and these 60 make 1.25 s, past
  // the 1 s of `timeUse`. The checks above come after 0.25 s at most, when time must still be
  // left.
  engine.StepFrames(60);
  EXPECT_FALSE(P()->GodMode);
  EXPECT_FLOAT_EQ(P()->godModeTimeLeft, 0);
  EXPECT_FALSE(ghosts->allowGhost);
}

TEST_F(GodModeTest, APitStillEndsTheLifeInGodMode) {
  MakeScene();
  // Ten seconds outlast this short test, so it is the death and not the clock that switches
  // GodMode off below.
  TakeGod(10);
  ASSERT_TRUE(P()->GodMode);
  Zone("Pit", P()->Owner()->Position().xy(), {2, 2}, "KillZone");
  engine.StepFrames(3);
  EXPECT_FALSE(P()->isPlaying);
  EXPECT_FALSE(P()->GodMode);
}

struct ContactCase {
  GodmodeType type;
  float damage;  // of each hit on the enemy
};
class GodContactTest : public GodModeTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(GodContactTest, EnemiesRunIntoAreKilledOrDamagedByTheGodModeKind) {
  MakeScene();
  TakeGod(10, GetParam().type);
  Target* enemy = EnemyAt({P()->Owner()->Position().x, Y()});
  // The first hit lands in this frame and the next is due 30 frames later, near frame 31. The
  // count is therefore still 1 at frame 11 and 2 at frame 36.
  engine.StepFrames(1);
  EXPECT_EQ(enemy->hits, 1);
  EXPECT_FLOAT_EQ(enemy->taken, GetParam().damage);
  // Staying in touch hits again only every half second.
  engine.StepFrames(10);
  EXPECT_EQ(enemy->hits, 1);
  engine.StepFrames(25);
  EXPECT_EQ(enemy->hits, 2);
  // Without god mode, touching does nothing.
  P()->EndGodmode();
  // These frames run on to frame 76, past frame 61, where a third hit would land if god mode were
  // still on.
  engine.StepFrames(40);
  EXPECT_EQ(enemy->hits, 2);
}

INSTANTIATE_TEST_SUITE_P(GodKinds, GodContactTest,
                         ::testing::Values(ContactCase{GodmodeType::Kill, 2147483648.0f},
                                           ContactCase{GodmodeType::Damage, 25}));

TEST_F(GodModeTest, AStoringPickUpAddsToTheStoreAndTheButtonSpendsOne) {
  MakeScene();
  GlobalValue::storeGod(0);
  auto* god = PickUp<GodItemProp>();
  god->useImmediately = false;
  god->numberAddIfNoUseImmediately = 2;
  engine.StepFrames(3);
  EXPECT_EQ(GlobalValue::storeGod(), 2);
  EXPECT_FALSE(P()->GodMode);

  auto* ui = engine.CreateObject("ItemActions")->AddComponent<ItemActionUI>();
  ui->timeUse = 0.5f;
  ui->godCoolDown = 0.1f;
  ui->ActiveGod();
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  EXPECT_TRUE(P()->GodMode);
  // Ten frames outlast the cool-down of 0.1 s (6 frames) but not the 0.5 s of god mode (30
  // frames), so the refusal below comes from the running god mode.
  engine.StepFrames(10);
  ui->ActiveGod();  // refused while god mode runs
  EXPECT_EQ(GlobalValue::storeGod(), 1);
  engine.StepFrames(30);
  EXPECT_FALSE(P()->GodMode);
  ui->ActiveGod();
  EXPECT_EQ(GlobalValue::storeGod(), 0);
  engine.StepFrames(40);
  ui->ActiveGod();  // none left
  EXPECT_EQ(GlobalValue::storeGod(), 0);
  EXPECT_FALSE(P()->GodMode);
}

TEST_F(GodModeTest, PickUpsWaitWhileAnotherPowerUpRuns) {
  MakeScene();
  TakeGod(10);
  ASSERT_TRUE(P()->GodMode);
  // The two pick-ups sit 0.1 to either side of the player, and their 0.6-wide volumes both cover
  // its position. They are touched, yet must stay active and unused.
  auto* shield = PickUp<ShieldCollect>(0.1f);
  shield->Shield = ShieldTemplate();
  auto* second = PickUp<GodItemProp>(-0.1f);
  engine.StepFrames(3);
  EXPECT_TRUE(shield->Owner()->ActiveSelf());
  EXPECT_FALSE(shield->isWork);
  EXPECT_TRUE(second->Owner()->ActiveSelf());
  EXPECT_EQ(ActiveShield(), nullptr);
}

}  // namespace
}  // namespace game::testing
