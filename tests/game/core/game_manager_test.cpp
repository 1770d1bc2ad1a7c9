/*
 * Drives the game manager through play, pause, death, respawn and win, and checks what reaches the
 * listeners and the saved progress. Listener components write their calls into a journal shared
 * through the fixture, so the order and number of broadcasts can be compared as plain text. Deaths
 * go through the level manager, and the delayed results are sampled shortly before and after they
 * fall due, at 60 frames a second. Settings such as the level number and the lives are stored
 * before the scene is made and before the death that uses them.
 */
#include <stdexcept>

#include "game/core/check_point.h"
#include "world.h"

namespace game::testing {
namespace {

using engine::Vec3;

class Ear : public engine::Component, public IListener {
 public:
  std::string name;
  // Borrowed from the fixture and used without a null check, so it has to be set before the first
  // broadcast.
  std::vector<std::string>* journal = nullptr;
  bool throwOnPause = false;
  void IPlay() override { journal->push_back(name + ".IPlay"); }
  void IPause() override {
    // Written before the throw, so the journal shows that a failing listener was still called.
    journal->push_back(name + ".IPause");
    if (throwOnPause) throw std::runtime_error("boom");
  }
  void IGameOver() override { journal->push_back(name + ".IGameOver"); }
};

class GameManagerTest : public World {
 protected:
  // Does not register the ear with the manager. Ears made before StartGame end up in its list
  // anyway; one made later is added by hand.
  Ear* MakeEar(const std::string& name) {
    auto* e = engine.CreateObject(name)->AddComponent<Ear>();
    e->name = name;
    e->journal = &journal;
    return e;
  }
  void Kill() { LevelManager::Instance->KillPlayer(); }
  std::vector<std::string> journal;
};

TEST_F(GameManagerTest, StateTurnsPlayingAtTheEndOfTheFirstFrameButThePlayerWaitsForStart) {
  Box("Floor", {0, -0.5f}, {20, 1});
  MakePlayer({0, 0});
  gm = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(gm->State, GameState::Menu);
  // The respawn copy exists as soon as the manager is created, before a frame has run, and stays
  // inactive so it doesn't act as a second hero.
  ASSERT_TRUE(gm->clonePlayer);
  EXPECT_FALSE(gm->clonePlayer->ActiveSelf());
  engine.StepFrames(1);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_FALSE(P()->isPlaying);
  gm->StartGame();
  EXPECT_TRUE(P()->isPlaying);
}

TEST_F(GameManagerTest, BroadcastsGoInListOrderSkippingRemovedListenersAndSurvivingFailures) {
  MakePlayScene(false);
  Ear* a = MakeEar("A");
  Ear* b = MakeEar("B");
  MakeEar("C");
  gm->StartGame();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.IPlay", "B.IPlay", "C.IPlay"}));
  ASSERT_FALSE(gm->listeners.empty());
  // The cast is needed because the list holds interface pointers, whose address can differ from
  // that of the player object.
  EXPECT_EQ(gm->listeners[0].Get(), static_cast<IListener*>(P()));  // registered on its first frame
  const size_t n = gm->listeners.size();
  // Adding a listener twice must not grow the list, or it would get each broadcast twice.
  gm->AddListener(b);
  EXPECT_EQ(gm->listeners.size(), n);

  journal.clear();
  // B is removed without being taken off the list, so the broadcast has to skip its dead entry; A
  // then throws, and C must still be reached.
  engine::Remove(b->Owner());
  a->throwOnPause = true;
  gm->Gamepause();
  EXPECT_EQ(gm->State, GameState::Pause);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.IPause", "C.IPause"}));

  gm->RemoveListener(a);
  journal.clear();
  gm->UnPause();
  gm->Gamepause();
  EXPECT_EQ(journal, (std::vector<std::string>{"C.IPause"}));
}

TEST_F(GameManagerTest, TwoDeathsInOneFrameCostOneLifeAndOneRespawn) {
  // A level number from the map is what makes a death cost a life; the next test leaves it unset
  // and loses none.
  GlobalValue::levelPlaying = 4;
  GlobalValue::SavedLives(3);
  MakePlayScene();
  MakeEar("A");
  gm->AddListener(engine::FindFirst<Ear>());
  engine::LogCapture log;
  game::Player* dead = P();
  Kill();
  Kill();
  // Both kills reach the game-over code, but the second changes nothing: lives go from 3 to 2 once
  // and the listeners hear it once.
  EXPECT_EQ(log.Count("GAMEOVER"), 2);
  EXPECT_EQ(GlobalValue::SavedLives(), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.IGameOver"}));
  engine.StepFrames(84);  // 1.4 s: still waiting
  EXPECT_EQ(P(), dead);
  engine.StepFrames(12);  // 1.6 s
  // The old pointer is only compared, not followed, because the respawn replaces the player.
  EXPECT_NE(P(), dead);
  EXPECT_EQ(engine::FindAll<game::Player>().size(), 1u);
  EXPECT_EQ(GlobalValue::SavedLives(), 2);
}

TEST_F(GameManagerTest, LevelOpenedWithoutTheLevelMapCostsNoLife) {
  GlobalValue::SavedLives(3);
  MakePlayScene();
  Kill();
  EXPECT_EQ(GlobalValue::SavedLives(), 3);
  engine.StepFrames(96);
  EXPECT_TRUE(P()->isPlaying);
}

TEST_F(GameManagerTest, TheLastLifeEndsInTheGameOverScreenWithoutRespawn) {
  GlobalValue::levelPlaying = 1;
  GlobalValue::SavedLives(1);
  MakePlayScene();
  game::Player* dead = P();
  Kill();
  EXPECT_EQ(GlobalValue::SavedLives(), 0);
  // Three seconds, twice the respawn delay of 1.5 s, so a respawn that was wrongly started would
  // show.
  engine.StepFrames(180);
  EXPECT_EQ(P(), dead);
  EXPECT_EQ(gm->State, GameState::GameOver);
}

TEST_F(GameManagerTest, RespawnComesBackOneUnitAboveTheLastCheckpointTakenOnce) {
  MakePlayScene();
  engine::SceneObject* cp = Zone("CheckPoint", {6, 1}, {1, 2}, "Untagged");
  cp->AddComponent<CheckPoint>();
  // The frame limit ends the walk if the checkpoint is never taken; the assertion after it then
  // reports that.
  for (int i = 0; i < 200 && gm->currentCheckpoint.Get() != cp; ++i) {
    P()->MoveRight();
    engine.StepFrames(1);
  }
  ASSERT_EQ(gm->currentCheckpoint.Get(), cp);
  EXPECT_EQ(gm->checkpointDir, 1);
  // A taken checkpoint switches its collider off, so walking over it again can't make it current.
  EXPECT_FALSE(cp->GetComponent<engine::BoxCollider>()->Enabled());
  P()->StopMove();
  Kill();
  // 90 frames of waiting and about 6 of falling. The zone's centre is at y 1, so the hero starts
  // at 2 and is still above 1.5.
  engine.StepFrames(96);
  const Vec3 p = P()->Owner()->Position();
  EXPECT_NEAR(p.x, 6, 1e-4f);
  EXPECT_GT(p.y, 1.5f);  // placed at 2, then falling towards the floor
  EXPECT_FLOAT_EQ(p.z, -1);
  EXPECT_TRUE(P()->isBlinking);
  // The respawn template already carries the footstep and effect sources; none are added twice.
  EXPECT_EQ(P()->Owner()->GetComponents<engine::AudioSource>().size(), 2u);
}

TEST_F(GameManagerTest, CoinsReachTheSavedTotalOnlyOneSecondAfterTheWin) {
  GlobalValue::levelPlaying = 3;
  MakePlayScene();
  gm->AddCoin(5, P()->Owner());
  gm->AddCoin(7, P()->Owner());
  EXPECT_EQ(gm->Coin, 12);
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  gm->GameFinish();
  EXPECT_EQ(gm->State, GameState::Success);
  EXPECT_FALSE(P()->isPlaying);
  // The save is due at frame 60 and is sampled at 54 and 63. The total then goes from 200 to 200 +
  // 5 + 7 = 212.
  engine.StepFrames(54);  // 0.9 s
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  engine.StepFrames(9);  // 1.05 s
  EXPECT_EQ(GlobalValue::SavedCoins(), 212);
  EXPECT_EQ(GlobalValue::LevelPass(), 3);
  EXPECT_TRUE(engine.Preferences().HasKey("Unlock" + engine.Scenes().ActiveName()));
}

TEST_F(GameManagerTest, FloatingTextIsShownOnlyWhilePlaying) {
  MakePlayScene(false);
  engine::SceneObject* tpl = engine.CreateTemplate("FloatingText");
  gm->FloatingText = tpl;
  // The template shares the name with its copies and removed objects can still be listed, so both
  // are left out of the count.
  auto copies = [&] {
    int n = 0;
    for (engine::SceneObject* o : engine.AllObjects())
      if (o->Name() == "FloatingText" && !o->IsTemplate() && !o->IsRemoved()) ++n;
    return n;
  };
  gm->Gamepause();
  // Pausing suppresses the text but not the coin, which is still counted.
  gm->AddCoin(1, P()->Owner());
  EXPECT_EQ(copies(), 0);
  EXPECT_EQ(gm->Coin, 1);
  gm->UnPause();
  gm->AddCoin(1, P()->Owner());
  EXPECT_EQ(copies(), 1);
}

TEST_F(GameManagerTest, ProgressStoreDefaultsClampsAndSharedBulletKey) {
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_EQ(GlobalValue::SavedLives(), 10);
  EXPECT_EQ(GlobalValue::normalBullet(), 10);
  EXPECT_EQ(GlobalValue::grenade(), 10);
  EXPECT_EQ(GlobalValue::storeGod(), 0);
  GlobalValue::shieldBullet(4);
  // Both bullet kinds are stored under one key, so setting one changes the other.
  EXPECT_EQ(GlobalValue::normalBullet(), 4);
  GlobalValue::grenade(-3);
  EXPECT_EQ(GlobalValue::grenade(), 0);
  GlobalValue::levelPlaying = -1;
  GlobalValue::SetScrollLevelAte(2);
  // The key joins the prefix, level -1 and scroll 2, which gives the "-12" at its end.
  EXPECT_TRUE(engine.Preferences().HasKey("AteScroll-12"));
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(-1, 2));
}

}  // namespace
}  // namespace game::testing
