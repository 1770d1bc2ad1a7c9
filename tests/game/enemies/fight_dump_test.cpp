// The fighting part of the state dump: every family of enemy is listed, and a defeated enemy
// stays listed, dead where it fell, after its body is removed.
#include <string>

#include "fight_world.h"
#include "game/enemies/fight_state_dump.h"
#include "game/enemies/smart/smart_enemy_grounded.h"
#include "game/enemies/walkers/fish_ai.h"
#include "game/enemies/walkers/monster_simple_ai.h"
#include "game/enemies/walkers/monster_snail.h"

namespace game::testing {
namespace {

class FightDumpTest : public FightWorld {
 protected:
  void SetUp() override {
    MakePlayScene();
    P()->blinking = 0;
  }

  static nlohmann::json Dump() {
    nlohmann::json out;
    FillFightStateDump(out);
    return out;
  }
  // The dump entry named `name` (null when there is none).
  static nlohmann::json Entry(const std::string& name) {
    const nlohmann::json dump = Dump();
    for (const nlohmann::json& e : dump["enemies"])
      if (e["name"] == name) return e;
    return nullptr;
  }
};

TEST_F(FightDumpTest, EveryFamilyIsListedWithItsState) {
  auto* slime = MakeEnemy<MonsterSimpleAI>(10, "Slime");
  slime->maxHitToKill = 3;
  slime->currentHitLeft = 3;
  auto* snail = MakeEnemy<MonsterSnail>(20, "Snail");
  snail->maxHitToKill = 2;
  MakeEnemy<SmartEnemyGrounded>(30, "Smart");
  engine::SceneObject* f = engine.CreateObject("Fish");
  f->SetPosition({40, 2, 0});
  auto* fish = f->AddComponent<FishAI>();
  engine.StepFrames(1);
  snail->currentHitLeft = 2;

  struct Case {
    const char* name;
    const char* kind;
    const char* state;
    float health;
  };
  // Walkers count hits: their health is the hits left.
  for (const Case& c :
       {Case{"Slime", "MonsterSimpleAI", "WALK", 3}, Case{"Snail", "MonsterSnail", "WALK", 2},
        Case{"Smart", "SmartEnemyGrounded", "WALK", 100}, Case{"Fish", "FishAI", "WALK", 1}}) {
    SCOPED_TRACE(c.name);
    const nlohmann::json e = Entry(c.name);
    ASSERT_FALSE(e.is_null());
    EXPECT_EQ(e["kind"], c.kind);
    EXPECT_EQ(e["state"], c.state);
    EXPECT_EQ(e["health"].get<float>(), c.health);
    EXPECT_EQ(e["isDead"], false);
  }

  snail->TakeDamage(1, {0, 0}, nullptr, {});  // into its shell
  fish->TakeDamage(1, {0, 0}, nullptr, {});   // put away
  Wait(0.6f);
  EXPECT_EQ(Entry("Snail")["state"], "STUNNED");
  EXPECT_EQ(Entry("Snail")["health"].get<float>(), 1);
  EXPECT_EQ(Entry("Fish")["state"], "DEATH");
  EXPECT_EQ(Entry("Fish")["isDead"], true);
}

TEST_F(FightDumpTest, ADefeatedEnemyStaysListedAfterItsBodyIsGone) {
  auto* slime = MakeEnemy<MonsterSimpleAI>(10, "Slime");
  auto* snail = MakeEnemy<MonsterSnail>(20, "Snail");
  auto* smart = MakeEnemy<SmartEnemyGrounded>(30, "Smart");
  const size_t before = Dump()["enemies"].size();

  slime->TakeDamage(1, {0, 0}, nullptr, {});
  snail->TakeDamage(1, {0, 0}, nullptr, {});  // one hit to kill: gone at once
  smart->TakeDamage(1000, {0, 0}, nullptr, {});
  Wait(2.5f);  // every body removed by now
  for (const char* n : {"Slime", "Snail", "Smart"}) EXPECT_EQ(engine.FindObject(n), nullptr) << n;

  const nlohmann::json list = Dump()["enemies"];
  EXPECT_EQ(list.size(), before);  // each listed once, not twice
  for (const char* n : {"Slime", "Snail", "Smart"}) {
    SCOPED_TRACE(n);
    const nlohmann::json e = Entry(n);
    ASSERT_FALSE(e.is_null());
    EXPECT_EQ(e["isDead"], true);
    EXPECT_EQ(e["state"], "DEATH");
  }
  // Where it fell, not where its body went (the slime drops through the ground).
  EXPECT_NEAR(Entry("Smart")["position"][0].get<float>(), 30, 0.5f);
  EXPECT_GT(Entry("Slime")["position"][1].get<float>(), 0);
}

}  // namespace
}  // namespace game::testing
