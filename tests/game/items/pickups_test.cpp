/*
 * Checks what the player gains from coins, bullets, lives, health, stars and dropped items, and
 * that a touch reported more than once pays only once. Most tests put an item in a trigger volume
 * on the player, set its amounts, step a few frames and then read the level's coin count, the
 * stored values or the player's health. Others call the item's trigger or collect method directly,
 * which takes collision out of the question. Items launched with a push are covered through their
 * delayed collection, and the magnet through the Star component it puts on the coins it pulls.
 * Frames run at 60 a second, so the frame counts stand for the times being tested.
 */
#include "game/items/big_star.h"
#include "game/items/coin.h"
#include "game/items/floating_text.h"
#include "game/items/give_bullet.h"
#include "game/items/give_health.h"
#include "game/items/item_add_point.h"
#include "game/items/item_collection.h"
#include "game/items/item_type.h"
#include "game/items/movers/star.h"
#include "game/items/power_ups/magnet.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec2;
using engine::Vec3;

class PickupsTest : public World {
 protected:
  // A trigger volume of 0.6 × 0.6 at `at` carrying a component of kind T.
  template <class T>
  T* Item(Vec2 at, const std::string& tag = "Untagged") {
    // The component is added before the caller sets its amounts, so those must be set before the
    // next StepFrames, in which the touch can happen. The tag matters to the magnet tests, which
    // mark their coins "Coin".
    return Zone("Item", at, {0.6f, 0.6f}, tag)->AddComponent<T>();
  }
  // A second trigger collider on the player (a hit box), so one touch reports twice.
  void GivePlayerSecondCollider() {
    auto* extra = P()->Owner()->AddComponent<engine::BoxCollider>();
    extra->size = {0.6f, 0.6f};
    extra->isTrigger = true;
  }
};

TEST_F(PickupsTest, ACoinTouchedByTwoCollidersInOneFrameCountsOnce) {
  MakePlayScene();
  GivePlayerSecondCollider();
  Coin* coin = Item<Coin>({P()->Owner()->Position().x, Y()});
  coin->coinToAdd = 5;
  // Two direct calls come first, then the touches by both colliders while frames run. The total
  // must stay at 5; counting even one repeat would give 10.
  coin->OnTrigger();
  coin->OnTrigger();
  engine.StepFrames(3);
  EXPECT_EQ(gm->Coin, 5);
  EXPECT_FALSE(coin->Owner()->ActiveSelf());
}

TEST_F(PickupsTest, ThePlayerWalkingIntoACoinTakesItAndTheCoinsAreSavedOnlyOnAWin) {
  GlobalValue::SavedCoins(100);
  MakePlayScene();
  Coin* coin = Item<Coin>({P()->Owner()->Position().x, Y()});
  coin->coinToAdd = 3;
  engine.StepFrames(3);
  EXPECT_EQ(gm->Coin, 3);
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);  // not before the level is won
  // Winning is what moves the level's coins into the saved total, and the test allows 70 frames
  // for it: 100 + 3 = 103.
  gm->GameFinish();
  engine.StepFrames(70);
  EXPECT_EQ(GlobalValue::SavedCoins(), 103);
}

TEST_F(PickupsTest, StoredCountsRiseByExactlyTheAmountTaken) {
  MakePlayScene();
  GlobalValue::normalBullet(4);
  GlobalValue::SavedLives(2);
  GlobalValue::grenade(1);
  const Vec2 at{P()->Owner()->Position().x, Y()};
  GivePlayerSecondCollider();
  // Three pick-ups share one spot and meet both of the player's colliders. Taken once each they
  // give 4 + 6 = 10, 2 + 1 = 3 and 1 + 3 = 4; taken twice they would give 16, 4 and 7.
  Item<GiveBullet>(at)->bulletToAdd = 6;
  auto* life = Item<ItemCollection>(at);
  life->item = ItemCollection::ItemType::Live;
  life->amount = 1;
  auto* bomb = Item<ItemCollection>(at);
  bomb->item = ItemCollection::ItemType::Bomb;
  bomb->amount = 3;
  engine.StepFrames(3);
  EXPECT_EQ(GlobalValue::normalBullet(), 10);
  EXPECT_EQ(GlobalValue::SavedLives(), 3);
  EXPECT_EQ(GlobalValue::grenade(), 4);
}

TEST_F(PickupsTest, HealthNeverRisesAboveTheMaximumAndIsTakenOnce) {
  MakePlayScene();
  GivePlayerSecondCollider();
  P()->maxHealth = 100;
  P()->Health = 100;
  auto* heart = Item<GiveHealth>({P()->Owner()->Position().x, Y()});
  heart->healthToGive = 30;
  engine.StepFrames(3);
  // The gain is cut off at the maximum, but the heart is used up all the same, even at full
  // health.
  EXPECT_EQ(P()->Health, 100);
  EXPECT_FALSE(heart->Owner()->ActiveSelf());

  // Starting at 50 makes a double take visible: once gives 80, twice would reach the limit of 100.
  P()->Health = 50;
  auto* second = Item<GiveHealth>({P()->Owner()->Position().x, Y()});
  second->healthToGive = 30;
  engine.StepFrames(3);
  EXPECT_EQ(P()->Health, 80);
}

TEST_F(PickupsTest, AHealthPickUpShowsARedPlusAmountText) {
  MakePlayScene();
  engine::SceneObject* tpl = engine.CreateTemplate("Floating");
  auto* label = tpl->AddComponent<engine::Text>();
  tpl->AddComponent<FloatingText>()->floatingText = label;
  gm->FloatingText = tpl;
  auto* heart = Item<GiveHealth>({P()->Owner()->Position().x, Y()});
  heart->healthToGive = 7;
  engine.StepFrames(2);
  FloatingText* shown = nullptr;
  // FindAll returns templates as well, so the template's own text has to be passed over to find
  // the copy made for this pick-up.
  for (FloatingText* f : engine.FindAll<FloatingText>())
    if (f->Owner() != tpl) shown = f;
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(shown->floatingText);
  EXPECT_EQ(shown->floatingText->text, "+7");
  EXPECT_FLOAT_EQ(shown->floatingText->color.r, 1);
  EXPECT_FLOAT_EQ(shown->floatingText->color.g, 0);
}

TEST_F(PickupsTest, APointTokenOnlySwitchesItselfOff) {
  MakePlayScene();
  auto* token = Item<ItemAddPoint>({P()->Owner()->Position().x, Y()});
  engine.StepFrames(3);
  EXPECT_FALSE(token->Owner()->ActiveSelf());
  EXPECT_EQ(gm->Coin, 0);
}

TEST_F(PickupsTest, BigStarsSetTheFlagOfTheirIdOnly) {
  struct Case {
    int id;
    bool f1, f2, f3;
  };
  for (const Case& c : {Case{1, true, false, false}, Case{2, false, true, false},
                        Case{3, false, false, true}, Case{4, false, false, false}}) {
    SCOPED_TRACE(c.id);
    // All three flags are raised first, so that the check below can see them being cleared. Adding
    // the BigStar component is enough to clear them; no frame has to run.
    GlobalValue::bigStar1 = GlobalValue::bigStar2 = GlobalValue::bigStar3 = true;
    auto* star = engine.CreateObject("Star")->AddComponent<BigStar>();
    // A new level starts with none of its stars.
    EXPECT_FALSE(GlobalValue::bigStar1 || GlobalValue::bigStar2 || GlobalValue::bigStar3);
    star->ID = c.id;
    // The star has no collider here, so its trigger is called by hand. An ID outside 1 to 3, such
    // as 4, sets no flag, yet the star still counts as worked and switches itself off.
    star->OnTrigger();
    star->OnTrigger();
    EXPECT_EQ(GlobalValue::bigStar1, c.f1);
    EXPECT_EQ(GlobalValue::bigStar2, c.f2);
    EXPECT_EQ(GlobalValue::bigStar3, c.f3);
    EXPECT_TRUE(star->isWork);
    EXPECT_FALSE(star->Owner()->ActiveSelf());
  }
}

class DroppedItemTest : public PickupsTest {
 protected:
  // With `gravity` the item is launched and falls; without it the item stays where it was placed.
  // The amount is 2 for every type. `push` replaces the item's own launch speed unless it is zero.
  ItemType* Drop(ItemType::Type type, Vec2 at, bool gravity, Vec2 push) {
    engine::SceneObject* o = engine.CreateObject("Drop");
    o->SetPosition({at.x, at.y, 0});
    o->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f};
    auto* item = o->AddComponent<ItemType>();
    item->itemType = type;
    item->amount = 2;
    item->Init(gravity, push);
    return item;
  }
};

TEST_F(DroppedItemTest, ADroppedCoinCollectsItselfHalfASecondLaterOnceItFalls) {
  MakePlayScene();
  // Held as an ObjectRef because the item is removed during the test: the reference then tests
  // false, where a plain pointer would dangle.
  engine::ObjectRef dropped = Drop(ItemType::Type::coin, {20, 1}, true, {0, 1})->Owner();
  // 40 frames are 0.67 s, past the half-second delay. With an upward push of only 1 the coin is
  // already falling by then, so it pays its amount of 2 without a touch.
  engine.StepFrames(40);
  EXPECT_EQ(gm->Coin, 2);
  engine.StepFrames(1);
  EXPECT_FALSE(dropped);
}

TEST_F(DroppedItemTest, ACoinStillRisingAtTheDelayedCollectionWaitsForTheTouch) {
  MakePlayScene();
  // A push of 40 still carries the coin upward when the half second is over, so the delayed
  // collection passes it by and it stays in the scene.
  ItemType* item = Drop(ItemType::Type::coin, {20, 1}, true, {0, 40});
  engine.StepFrames(40);
  EXPECT_EQ(gm->Coin, 0);
  EXPECT_FALSE(item->isCollected);
  EXPECT_TRUE(item->Owner()->ActiveSelf());
}

TEST_F(DroppedItemTest, AZeroPushKeepsTheItemsOwnLaunchSpeed) {
  MakePlayScene();
  ItemType* item = Drop(ItemType::Type::health, {20, 1}, true, {0, 0});
  // Read straight after Init with no frame stepped, so gravity has not changed the speed yet.
  EXPECT_FLOAT_EQ(item->forceSpawn.x, -5);
  EXPECT_FLOAT_EQ(item->forceSpawn.y, 5);
  ItemType* pushed = Drop(ItemType::Type::health, {22, 1}, true, {2, 3});
  EXPECT_FLOAT_EQ(pushed->forceSpawn.x, 2);
  EXPECT_FLOAT_EQ(pushed->forceSpawn.y, 3);
}

TEST_F(DroppedItemTest, AMagnetItemWithoutAMagnetGivesNothingButDisappears) {
  MakePlayScene();
  ItemType* item = Drop(ItemType::Type::magnet, {20, 1}, false, {0, 0});
  engine::ObjectRef obj = item->Owner();
  engine.StepFrames(1);
  item->Collect();
  engine.StepFrames(1);
  EXPECT_FALSE(obj);
  EXPECT_EQ(gm->Coin, 0);
}

TEST_F(DroppedItemTest, APlacedItemGivesOnTouchOnce) {
  MakePlayScene();
  P()->maxHealth = 100;
  P()->Health = 10;
  ItemType* item = Drop(ItemType::Type::health, {20, 1}, false, {0, 0});
  // A placed item may be collected after its first frame; the triggers below rely on
  // `allowCollect` being set by then.
  engine.StepFrames(1);
  EXPECT_TRUE(item->allowCollect);
  item->OnTrigger();
  item->OnTrigger();
  // One take gives 10 + 2 = 12; a second would give 14.
  EXPECT_EQ(P()->Health, 12);
}

TEST_F(PickupsTest, TheMagnetPullsCoinsWithinItsReachOnlyWhileItWorks) {
  MakePlayScene();
  engine::SceneObject* m = engine.CreateObject("Magnet", P()->Owner());
  auto* circle = m->AddComponent<engine::CircleCollider>();
  circle->radius = 3;
  circle->isTrigger = true;
  m->SetLayer(kPlayerLayer);
  auto* magnet = m->AddComponent<Magnet>();
  const Vec3 p = P()->Owner()->Position();
  // From the player's position this coin is √(2.5² + 1.5²) ≈ 2.9 units away, just inside the
  // radius of 3. The other is about 6.2 units away and must neither get a Star nor move.
  engine::SceneObject* nearCoin = Item<Coin>({p.x + 2.5f, p.y + 1.5f}, "Coin")->Owner();
  engine::SceneObject* farCoin = Item<Coin>({p.x + 6, p.y + 1.5f}, "Coin")->Owner();
  engine.StepFrames(5);
  ASSERT_EQ(Magnet::Instance.Get(), magnet);
  EXPECT_EQ(nearCoin->GetComponent<Star>(), nullptr);  // idle magnet

  magnet->ActiveMagnet(1);
  const float nearStart = nearCoin->Position().x;
  engine.StepFrames(10);
  EXPECT_NE(nearCoin->GetComponent<Star>(), nullptr);
  EXPECT_LT(nearCoin->Position().x, nearStart);
  EXPECT_EQ(farCoin->GetComponent<Star>(), nullptr);
  EXPECT_FLOAT_EQ(farCoin->Position().x, p.x + 6);
  // With the 10 frames above this makes 70, past the 60 frames of the magnet's one second.
  engine.StepFrames(60);
  EXPECT_FALSE(magnet->isWorking);
}

TEST_F(PickupsTest, AMagnetOfTheSceneKeepsToThePlayerAndPullsItsCoinsIn) {
  MakePlayScene();
  engine::SceneObject* m = engine.CreateObject("Magnet");
  // This magnet is not a child of the player. It has a kinematic body of its own and keeps up only
  // through `followPlayer`.
  m->AddComponent<engine::Rigidbody>()->bodyType = engine::BodyType::Kinematic;
  auto* circle = m->AddComponent<engine::CircleCollider>();
  circle->radius = 3;
  circle->isTrigger = true;
  auto* magnet = m->AddComponent<Magnet>();
  magnet->followPlayer = true;
  // The player walks off to x = 20, where a coin waits 2.5 units ahead of it.
  P()->Owner()->SetPosition({20, Y(), 0});
  engine::SceneObject* coin = Item<Coin>({22.5f, Y() + 0.5f}, "Coin")->Owner();
  engine.StepFrames(3);
  EXPECT_NEAR(m->Position().x, 20, 0.1f);
  EXPECT_NEAR(m->Position().y, Y() + magnet->followOffset.y, 0.1f);
  magnet->ActiveMagnet(5);
  const int before = gm->Coin;
  engine.StepFrames(60);
  EXPECT_FALSE(coin->ActiveSelf());  // pulled into the player and taken
  // `coinToAdd` is left alone here, so the rise of 1 is the coin's default.
  EXPECT_EQ(gm->Coin, before + 1);
}

TEST_F(PickupsTest, AStarLandsExactlyOnThePlayerWhenNearerThanOneStep) {
  MakePlayScene();
  const Vec3 p = P()->Owner()->Position();
  engine::SceneObject* o = engine.CreateObject("Mote");
  // A Star covers about 1 unit in 30 frames, as the second half shows, or roughly 0.033 a frame.
  // The gap of 0.01 is smaller than that, so the step has to stop at the player and not overshoot.
  o->SetPosition({p.x + 0.01f, p.y, p.z});
  o->AddComponent<Star>();
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(o->Position().x, P()->Owner()->Position().x);
  o->SetPosition({p.x + 10, p.y, p.z});
  engine.StepFrames(30);
  EXPECT_NEAR(o->Position().x, P()->Owner()->Position().x + 10 - 1.0f, 0.05f);
}

}  // namespace
}  // namespace game::testing
