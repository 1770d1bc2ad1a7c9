/*
 * Checks that stopping time reaches the active listeners and that a game over releases them. Each
 * Frozen listener appends its name and the callback to one journal held by the fixture, so
 * comparing that vector proves both who was called and in what order. ItemActionUI sends the
 * calls.
 */
#include <string>
#include <vector>

#include "game/items/power_ups/item_action_ui.h"
#include "world.h"

namespace game::testing {
namespace {

class Frozen : public engine::Component, public IListener {
 public:
  // Not owned. Listener() sets it, and must do so before a broadcast, because the callbacks
  // dereference it unchecked.
  std::vector<std::string>* journal = nullptr;
  std::string name;
  void IOnStopMovingOn() override { journal->push_back(name + ".on"); }
  void IOnStopMovingOff() override { journal->push_back(name + ".off"); }
};

class StopTimeTest : public World {
 protected:
  Frozen* Listener(const std::string& name) {
    auto* f = engine.CreateObject(name)->AddComponent<Frozen>();
    f->journal = &journal;
    f->name = name;
    return f;
  }
  std::vector<std::string> journal;
};

TEST_F(StopTimeTest, EveryActiveListenerFreezesAndResumesInSceneOrder) {
  MakePlayScene();
  auto* ui = engine.CreateObject("Actions")->AddComponent<ItemActionUI>();
  Listener("A");
  // Created between A and B but inactive, so neither broadcast may leave an entry for it.
  Listener("Hidden")->Owner()->SetActive(false);
  Listener("B");
  ui->StopMovingEnemyOn();
  EXPECT_TRUE(gm->isStopTimerActivating);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.on", "B.on"}));
  journal.clear();
  ui->StopMovingEnemyOff();
  EXPECT_FALSE(gm->isStopTimerActivating);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.off", "B.off"}));
}

TEST_F(StopTimeTest, ADeathWhileTimeIsStoppedResumesEverything) {
  MakePlayScene();
  auto* ui = engine.CreateObject("Actions")->AddComponent<ItemActionUI>();
  Listener("A");
  ui->IGameOver();
  EXPECT_TRUE(journal.empty());  // time was running: nothing to resume
  ui->StopMovingEnemyOn();
  // Drops A.on, so the last comparison sees only what the game over adds.
  journal.clear();
  ui->IGameOver();
  EXPECT_FALSE(gm->isStopTimerActivating);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.off"}));
}

}  // namespace
}  // namespace game::testing
