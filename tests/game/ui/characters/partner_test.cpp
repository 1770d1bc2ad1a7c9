// The partner pick-up and the return from a partner: after its time, on its death, through the
// leave button, and never twice.
#include <string>

#include "characters_world.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/input/controller_input.h"
#include "game/items/switch_player_item.h"

namespace game::testing {
namespace {

class PartnerTest : public CharactersWorld {
 protected:
  void SetUp() override {
    hero = Character("Hero", 1);
    buddy = Character("Buddy", 2, 4, true);
    ControllerInput::partnerEvent.Clear();
  }
  void TearDown() override {
    engine::time::SetScale(1);
    ControllerInput::partnerEvent.Clear();
  }
  // A play scene with a holder and a partner pick-up (1 × 1) whose foot is at (x, y).
  void Play(float x = 3, float y = 0, float time = 1) {
    holder = Holder({hero, buddy});
    MakePlayScene();
    engine::SceneObject* o = Zone("Partner", {x, y + 0.5f}, {1, 1}, "Untagged");
    o->SetPosition({x, y, 0});
    o->GetComponent<engine::BoxCollider>()->offset = {0, 0.5f};
    item = o->AddComponent<SwitchPlayerItem>();
    item->switchPlayer = PlayerNext::Player2;
    item->timeUseNewPlayer = time;
    gm->AddListener(item);
  }
  // Walks right into the pick-up (at most 3 s).
  void WalkIn() {
    for (int i = 0; i < 180 && P() && P()->ID == 1; ++i) {
      P()->MoveRight();
      engine.StepFrames(1);
    }
    if (P()) P()->StopMove();
  }
  void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 60)); }
  int Id() const { return P() ? P()->ID : -1; }

  engine::SceneObject* hero = nullptr;
  engine::SceneObject* buddy = nullptr;
  CharacterHolder* holder = nullptr;
  SwitchPlayerItem* item = nullptr;
};

TEST_F(PartnerTest, ThePartnerComesOnlyFromAboveAndReturnsAfterItsTime) {
  struct Case {
    float itemFoot;  // the pick-up's y against the floor at 0
    bool taken;
  };
  for (const Case c : {Case{0, true}, Case{0.6f, false}}) {
    Play(3, c.itemFoot);
    WalkIn();
    EXPECT_EQ(Id(), c.taken ? 2 : 1) << c.itemFoot;
    if (!c.taken) {
      EXPECT_FALSE(holder->isWaitingForBackMainPlayer);
      break;
    }
    EXPECT_TRUE(P()->playerWithPartner);
    EXPECT_NEAR(P()->Owner()->Position().x, 3, 0.2f) << "the partner stands on the pick-up";
    EXPECT_TRUE(holder->isWaitingForBackMainPlayer);
    EXPECT_EQ(holder->originalPlayerID, 0);
    engine.StepFrames(10);
    EXPECT_FALSE(item->Owner()->ActiveSelf()) << "the pick-up is used up";

    Seconds(0.5f);
    EXPECT_EQ(Id(), 2) << "still the partner before its time";
    Seconds(0.6f);
    EXPECT_EQ(Id(), 1) << "back after its time";
    EXPECT_FALSE(holder->isWaitingForBackMainPlayer);
    EXPECT_EQ(holder->originalPlayerID, CharacterHolder::kNoOriginal);
    EXPECT_EQ(engine::FindAll<game::Player>().size(), 1u);
    EXPECT_EQ(gm->State, GameState::Playing);
    // Reset the world for the next case.
    engine.Remove(holder->Owner());
    for (engine::SceneObject* o : engine.AllObjects())
      if (!o->Parent() && !o->IsTemplate()) engine.Remove(o);
    engine.StepFrames(1);
  }
}

TEST_F(PartnerTest, ThePartnerTimeWaitsForPlayAfterAPause) {
  Play();
  WalkIn();
  ASSERT_EQ(Id(), 2);
  gm->State = GameState::Waiting;  // a boss intro: time runs, play does not
  Seconds(1.5f);
  EXPECT_EQ(Id(), 2);
  gm->State = GameState::Playing;
  engine.StepFrames(2);
  EXPECT_EQ(Id(), 1);
}

TEST_F(PartnerTest, APartnerThatLosesItsHealthOrFallsHandsBackInsteadOfDying) {
  enum class Loss { Damage, KillZone };
  for (Loss loss : {Loss::Damage, Loss::KillZone}) {
    GlobalValue::levelPlaying = 1;
    GlobalValue::SavedLives(5);
    Play(3, 0, 1);
    WalkIn();
    ASSERT_EQ(Id(), 2);
    engine.StepFrames(10);
    if (loss == Loss::Damage) {
      P()->TakeDamage(100000, {0, 0}, nullptr, P()->Owner()->Position());
    } else {
      Zone("Pit", P()->Owner()->Position().xy(), {2, 2}, "KillZone");
      engine.StepFrames(2);
    }
    EXPECT_EQ(Id(), 1);
    EXPECT_GT(P()->Health, 0);
    EXPECT_EQ(gm->State, GameState::Playing);
    EXPECT_EQ(GlobalValue::SavedLives(), 5) << "no life is lost";
    EXPECT_FALSE(holder->isWaitingForBackMainPlayer);
    // The timer of the partner ended with it: no second return later.
    engine::LogCapture log;
    Seconds(2);
    EXPECT_FALSE(log.Contains("Switch Player"));
    engine.Remove(holder->Owner());
    for (engine::SceneObject* o : engine.AllObjects())
      if (!o->Parent() && !o->IsTemplate()) engine.Remove(o);
    engine.StepFrames(1);
  }
}

TEST_F(PartnerTest, WithoutAHolderAPartnerDiesLikeAnyoneElse) {
  MakePlayScene();
  P()->playerWithPartner = true;
  P()->TakeDamage(100000, {0, 0}, nullptr, P()->Owner()->Position());
  EXPECT_LE(P()->Health, 0);
  EXPECT_EQ(gm->State, GameState::GameOver);
}

TEST_F(PartnerTest, TheLeaveButtonHandsBackAndLeavesThePickUpToTakeAgain) {
  // The partner's own pick-up, as the pack's partner leaves behind.
  engine::SceneObject* drop = engine.CreateTemplate("PartnerDrop");
  auto* box = drop->AddComponent<engine::BoxCollider>();
  box->size = {1, 1};
  box->offset = {0, 0.5f};
  box->isTrigger = true;
  drop->AddComponent<SwitchPlayerItem>()->switchPlayer = PlayerNext::Player2;
  buddy->GetComponent<game::Player>()->partnerItem = drop;
  Play();
  WalkIn();
  ASSERT_EQ(Id(), 2);
  engine.StepFrames(5);
  const float x = P()->Owner()->Position().x;
  ControllerInput::partnerEvent.Raise();
  EXPECT_EQ(Id(), 1);
  ASSERT_NE(gm->partnerTempItem.Get(), nullptr);
  EXPECT_NEAR(gm->partnerTempItem->Position().x, x, 1e-4);
  EXPECT_EQ(gm->partnerTempItem->Name(), "PartnerDrop");
  // The main character ignores the button.
  ControllerInput::partnerEvent.Raise();
  EXPECT_EQ(Id(), 1);
  engine::LogCapture log;
  Seconds(1.5f);
  EXPECT_FALSE(log.Contains("Switch Player"))
      << "neither the ended partner time nor the pick-up under the player's feet switches";
  EXPECT_EQ(Id(), 1);

  // Stepping off the pick-up and back onto it brings the partner again.
  for (int i = 0; i < 60; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  for (int i = 0; i < 180 && Id() == 1; ++i) {
    P()->MoveLeft();
    engine.StepFrames(1);
  }
  EXPECT_EQ(Id(), 2);
}

TEST_F(PartnerTest, AWinOrADeathEndsThePartnerTimeWithoutASwitch) {
  for (bool win : {true, false}) {
    Play();
    WalkIn();
    ASSERT_EQ(Id(), 2);
    if (win) {
      gm->GameFinish();
    } else {
      gm->GameOver();
    }
    EXPECT_FALSE(holder->isWaitingForBackMainPlayer);
    EXPECT_EQ(holder->originalPlayerID, CharacterHolder::kNoOriginal);
    EXPECT_EQ(holder->CharacterPicked.Get(), hero);
    EXPECT_EQ(Id(), 2) << "no switch in the scene";
    engine.Remove(holder->Owner());
    for (engine::SceneObject* o : engine.AllObjects())
      if (!o->Parent() && !o->IsTemplate()) engine.Remove(o);
    engine.StepFrames(1);
  }
}

TEST_F(PartnerTest, APartnerTimeDoesNotOutliveItsScene) {
  Play();
  WalkIn();
  ASSERT_EQ(Id(), 2);
  // The level is left (a restart reloads it): a new play scene with the main character.
  engine.Remove(gm->Owner());
  engine.StepFrames(1);
  gm = engine.CreateObject("GameManager 2")->AddComponent<GameManager>();
  engine.StepFrames(2);
  gm->StartGame();
  EXPECT_FALSE(holder->isWaitingForBackMainPlayer);
  engine::LogCapture log;
  Seconds(2);
  EXPECT_FALSE(log.Contains("Switch Player"));
  // The next partner remembers the character it replaced, not the one of the old scene.
  EXPECT_EQ(holder->originalPlayerID, CharacterHolder::kNoOriginal);
}

TEST_F(PartnerTest, APickUpNamingAMissingCharacterIsUsedUpWithoutASwitch) {
  engine::LogCapture log;
  Play();
  item->switchPlayer = PlayerNext::Player5;
  WalkIn();
  EXPECT_EQ(Id(), 1);
  EXPECT_FALSE(holder->isWaitingForBackMainPlayer);
  EXPECT_TRUE(log.Contains("no character 5"));
  engine.StepFrames(10);
  EXPECT_FALSE(item->Owner()->ActiveSelf());
}

}  // namespace
}  // namespace game::testing
