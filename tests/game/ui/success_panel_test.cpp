// The level-complete panel: the level's big stars appear one by one, a second apart, missing
// ones skipped without a wait; the next-level button only for a level from the level map. And
// the health bar sprite that follows the current player.
#include "game/ui/hud/health_bar.h"
#include "game/ui/hud/main_menu_game_success.h"
#include "panel_world.h"

namespace game::testing {
namespace {

class SuccessPanelTest : public PanelWorld {
 protected:
  void Open() {
    OpenScene();
    engine::SceneObject* panel = menu->GameFinish.Get();
    success = panel->AddComponent<MainMenu_GameSuccess>();
    success->Star1 = engine.CreateObject("Star1", panel);
    success->Star2 = engine.CreateObject("Star2", panel);
    success->Star3 = engine.CreateObject("Star3", panel);
    success->NextBut = engine.CreateObject("Next", panel);
  }
  void Finish() {
    menu->Gamefinish();
    Seconds(2);
    engine.StepFrames(1);
    ASSERT_TRUE(On(menu->GameFinish));
  }
  std::string Shown() const {
    std::string s;
    for (const engine::ObjectRef* star : {&success->Star1, &success->Star2, &success->Star3})
      s += (*star)->ActiveSelf() ? '*' : '.';
    return s;
  }
  MainMenu_GameSuccess* success = nullptr;
};

TEST_F(SuccessPanelTest, ShowsTheLevelsBigStarsOneByOne) {
  struct Case {
    bool stars[3];
    // What the panel shows 0.4, 0.6, 1.6 and 2.6 s after it opened.
    const char* at[4];
  } cases[] = {
      {{false, false, false}, {"...", "...", "...", "..."}},
      {{true, true, true}, {"...", "*..", "**.", "***"}},
      {{true, false, true}, {"...", "*..", "*.*", "*.*"}},
      {{false, false, true}, {"...", "..*", "..*", "..*"}},
      {{false, true, false}, {"...", ".*.", ".*.", ".*."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.at[3]));
    Open();
    GlobalValue::levelPlaying = 3;
    GlobalValue::bigStar1 = c.stars[0];
    GlobalValue::bigStar2 = c.stars[1];
    GlobalValue::bigStar3 = c.stars[2];
    Finish();
    EXPECT_EQ(success->StarsShown(), 0);
    EXPECT_TRUE(success->NextBut->ActiveSelf());
    Seconds(0.4f);
    EXPECT_EQ(Shown(), c.at[0]);
    Seconds(0.2f);
    EXPECT_EQ(Shown(), c.at[1]);
    Seconds(1);
    EXPECT_EQ(Shown(), c.at[2]);
    Seconds(1);
    EXPECT_EQ(Shown(), c.at[3]);
  }
}

TEST_F(SuccessPanelTest, NoNextButtonForALevelOpenedWithoutTheLevelMap) {
  Open();
  GlobalValue::levelPlaying = -1;
  Finish();
  EXPECT_FALSE(success->NextBut->ActiveSelf());
}

TEST_F(SuccessPanelTest, HealthBarFollowsTheCurrentPlayer) {
  OpenScene();
  engine::SceneObject* sprite = engine.CreateObject("Bar");
  auto* bar = engine.CreateObject("HealthBar")->AddComponent<HealthBar>();
  bar->forceGroundSprite = sprite;
  P()->maxHealth = 10;
  P()->Health = 7;
  engine.StepFrames(1);
  EXPECT_NEAR(sprite->LocalScale().x, 0.7f, 1e-5f);
  EXPECT_EQ(sprite->LocalScale().y, 1);
  // The respawned player replaces the dead one.
  GlobalValue::SavedLives(5);
  gm->GameOver();
  Seconds(1.6f);
  ASSERT_NE(P(), nullptr);
  P()->Health = P()->maxHealth / 4;
  engine.StepFrames(1);
  EXPECT_NEAR(sprite->LocalScale().x, 0.25f, 1e-3f);
}

}  // namespace
}  // namespace game::testing
