// The game-over panel: one life to go on with when the offer is declined, and free lives for a
// watched advertisement through the run's advertising front, one request at a time.
#include <functional>

#include "game/core/interfaces.h"
#include "game/ui/hud/game_over_ui.h"
#include "panel_world.h"

namespace game::testing {
namespace {

// An advertising front whose rewarded advertisement ends when the test says so.
class FakeAds : public engine::Component, public IAdvertising {
 public:
  bool ready = true;
  int requests = 0;
  int normalAds = 0;
  // Holds the callback of the running request and is empty when none runs.
  std::function<void(bool)> pending;

  void ShowNormalAd(GameState) override { ++normalAds; }
  bool isRewardedAdReady() override { return ready; }
  void ShowRewardedAd(std::function<void(bool watched)> onResult) override {
    ++requests;
    pending = std::move(onResult);
  }
  void Finish(bool watched) {
    // The callback is moved out and the member cleared before the call, so a new request made from
    // inside the callback is not wiped afterwards. With nothing pending, Finish does nothing.
    auto done = std::move(pending);
    pending = nullptr;
    if (done) done(watched);
  }
};

class GameOverTest : public PanelWorld {
 protected:
  // The static pointer would otherwise outlast the component and reach the next test.
  ~GameOverTest() override { IAdvertising::Instance = nullptr; }

  // The front is registered before the panel gets its component, so the panel can find it from the
  // start. Without ads, the ready argument has no effect.
  void Open(bool withAds, bool ready = true) {
    OpenScene();
    if (withAds) {
      ads = engine.CreateObject("Ads")->AddComponent<FakeAds>();
      ads->ready = ready;
      IAdvertising::Instance = static_cast<IAdvertising*>(ads);
    }
    engine::SceneObject* panel = menu->Gameover.Get();
    ui = panel->AddComponent<GameOverUI>();
    ui->ContinueBut = engine.CreateObject("Watch", panel);
    ui->rewardTxt = engine.CreateObject("Label", panel)->AddComponent<engine::Text>();
  }
  // The last life is lost: the panel opens a second later.
  void DieWithTheLastLife() {
    GlobalValue::levelPlaying = 2;
    // GameOver takes this last life, leaving 0; the wait of 1.1 s then passes the panel's delay of
    // one second.
    GlobalValue::SavedLives(1);
    gm->GameOver();
    Seconds(1.1f);
    ASSERT_TRUE(On(menu->Gameover));
  }

  FakeAds* ads = nullptr;
  GameOverUI* ui = nullptr;
};

TEST_F(GameOverTest, DecliningTheOfferGoesOnWithOneLife) {
  struct Case {
    // Lambdas without captures convert to plain function pointers, so each case can name its
    // button.
    void (*button)(GameOverUI&);
    const char* target;  // the scene loaded afterwards ("" for none)
  } cases[] = {{[](GameOverUI& ui) { ui.NoWatch(); }, ""},
               {[](GameOverUI& ui) { ui.Restart(); }, "Playing"},
               {[](GameOverUI& ui) { ui.Exit(); }, "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    Open(false);
    DieWithTheLastLife();
    EXPECT_EQ(GlobalValue::SavedLives(), 0);
    c.button(*ui);
    EXPECT_EQ(GlobalValue::SavedLives(), 1);
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    engine.StepFrames(3);
    // The whole list is compared, so an additional scene load fails the check too.
    EXPECT_EQ(built, c.target[0] ? std::vector<std::string>{c.target} : std::vector<std::string>{});
  }
}

TEST_F(GameOverTest, WatchButtonOnlyWithAReadyAdvertisement) {
  struct Case {
    bool ads, ready, shown;
  } cases[] = {{false, false, false}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    // Gives each case its own number in the trace: 0, 2 and 3.
    SCOPED_TRACE(c.ads * 2 + c.ready);
    Open(c.ads, c.ready);
    DieWithTheLastLife();
    EXPECT_EQ(ui->ContinueBut->ActiveSelf(), c.shown);
    EXPECT_EQ(ui->rewardTxt->text, "x3 Free live");
    IAdvertising::Instance = nullptr;
  }
}

TEST_F(GameOverTest, AWatchedAdvertisementGivesFreeLivesAndPlayGoesOn) {
  Open(true);
  DieWithTheLastLife();
  // The reference turns empty once its object is gone, which later shows that play goes on with a
  // new player and not a revived one.
  engine::Ref<Player> dead = gm->Player;
  ui->FreeLive();
  ui->FreeLive();  // a second tap while it runs asks for nothing more
  EXPECT_EQ(ads->requests, 1);
  // The flag is down while a request runs, which is what holds back the second tap; the result
  // raises it again, watched or not.
  EXPECT_FALSE(GlobalValue::allowClickZaltoAdAgain);
  engine::LogCapture log;
  ads->Finish(true);
  EXPECT_TRUE(log.Has("get free lives"));
  EXPECT_EQ(GlobalValue::SavedLives(), 3);
  EXPECT_TRUE(GlobalValue::allowClickZaltoAdAgain);
  EXPECT_FALSE(On(menu->Gameover));
  EXPECT_TRUE(On(menu->GUI));
  EXPECT_TRUE(On(menu->Controller));
  Seconds(0.6f);
  EXPECT_EQ(gm->State, GameState::Playing);
  EXPECT_FALSE(dead);
  ASSERT_NE(P(), nullptr);
  EXPECT_EQ(built, std::vector<std::string>{});
}

TEST_F(GameOverTest, NegativeLivesCountAsNoneWhenTheFreeLivesArrive) {
  Open(true);
  DieWithTheLastLife();
  // The negative count is treated as 0 before the reward is added: 0 + 5 gives 5, where plain
  // addition would give 3.
  GlobalValue::SavedLives(-2);
  ui->RewaredLive = 5;
  ui->FreeLive();
  ads->Finish(true);
  EXPECT_EQ(GlobalValue::SavedLives(), 5);
}

TEST_F(GameOverTest, ASkippedAdvertisementChangesNothingAndMayBeTriedAgain) {
  Open(true);
  DieWithTheLastLife();
  ui->FreeLive();
  ads->Finish(false);
  EXPECT_EQ(GlobalValue::SavedLives(), 0);
  EXPECT_TRUE(On(menu->Gameover));
  EXPECT_TRUE(GlobalValue::allowClickZaltoAdAgain);
  // The second request goes through because the skipped one raised the flag again.
  ui->FreeLive();
  EXPECT_EQ(ads->requests, 2);
}

TEST_F(GameOverTest, AResultAfterThePanelIsGoneOnlyReopensTheOffer) {
  Open(true);
  DieWithTheLastLife();
  ui->FreeLive();
  // The panel is removed while its request is still pending, so the callback arrives without a
  // panel to act on. It must still raise the flag, or no later advertisement could be requested,
  // but it gives no lives.
  engine.Remove(menu->Gameover.Get());
  engine.StepFrames(1);
  ads->Finish(true);
  EXPECT_TRUE(GlobalValue::allowClickZaltoAdAgain);
  EXPECT_EQ(GlobalValue::SavedLives(), 0);
}

TEST_F(GameOverTest, TheMenusRewardedAdvertisementLeadsToTheNextLevel) {
  Open(true);
  GlobalValue::levelPlaying = 2;
  menu->ShowRewardedAd();
  menu->ShowNormalVideo();  // refused while the first one runs
  EXPECT_EQ(ads->requests, 1);
  engine::LogCapture log;
  // A failed advertisement leaves the level at 2; the watched one below moves it to 3 and loads
  // the play scene.
  ads->Finish(false);
  EXPECT_TRUE(log.Has("Message: ADS FAIL"));
  EXPECT_EQ(GlobalValue::levelPlaying, 2);
  menu->ShowRewardVideo();
  ads->Finish(true);
  EXPECT_EQ(GlobalValue::levelPlaying, 3);
  EXPECT_EQ(menu->LoadingTarget(), "Playing");
  ads->ready = false;
  // The flag is lowered by hand, with no request running, to reach the refusal and its log line.
  // The count stays at 2, from the two requests accepted above.
  GlobalValue::allowClickZaltoAdAgain = false;
  menu->ShowNormalVideo();
  EXPECT_TRUE(log.Has("allowClickZaltoAdAgain = False"));
  EXPECT_EQ(ads->requests, 2);
}

}  // namespace
}  // namespace game::testing
