// The character holder: one per run across scene loads, the picked character at the start of
// play, switching to the next bought character and the progress reset.
#include <string>
#include <vector>

#include "characters_world.h"
#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "game/core/reset_data.h"

namespace game::testing {
namespace {

// Checks how the holder lives through a run and how its pick reaches the play scene. Characters
// are templates built in SetUp, purchases and the choice are stored preferences, and each test
// makes its holder after storing what that holder should find. The play scene then takes its
// player from the holder, and SwitchPlayer changes both the stored choice and the player in play.
// The last test reads the content pack's own holder template instead of the built ones.
class CharacterHolderTest : public CharactersWorld {
 protected:
  void SetUp() override {
    hero = Character("Hero", 1);
    // The speed differs from the default 3, so a test can tell that the player in play really
    // carries this template's values.
    fern = Character("Fern", 2, 3.6f);
    bram = Character("Bram", 3, 2.7f);
  }
  // Templates are not counted: tests expect a single player in the scene while several player
  // templates exist.
  int Holders() const { return static_cast<int>(engine::FindAll<CharacterHolder>().size()); }

  engine::SceneObject* hero = nullptr;
  engine::SceneObject* fern = nullptr;
  engine::SceneObject* bram = nullptr;
};

TEST_F(CharacterHolderTest, StaysOneAcrossSceneLoadsWithACopyInEveryScene) {
  // Every scene of the run holds a copy of the holder, as the pack's first scene and its play
  // scene do; only the first survives.
  engine.Scenes().SetSceneList({"Logo", "Menu", "Playing"});
  // The builder runs at every load, so each scene brings a fresh holder that has to give way to
  // the first. The result of Holder is ignored because that copy may not last.
  engine.Scenes().SetBuilder([&](const std::string& name, const auto&) {
    engine.CreateObject("Scenery " + name);
    Holder({hero, fern, bram});
    return true;
  });
  ASSERT_TRUE(engine.Scenes().LoadNow("Logo"));
  engine.StepFrames(1);
  CharacterHolder* first = CharacterHolder::Instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(ICharacterHolder::Instance.Get(), static_cast<ICharacterHolder*>(first));

  for (const char* scene : {"Menu", "Playing", "Logo"}) {
    ASSERT_TRUE(engine.Scenes().Load(scene));
    // The frames give the requested load time to happen and the surplus holder time to disappear
    // before the count.
    engine.StepFrames(2);
    EXPECT_EQ(engine.Scenes().ActiveName(), scene);
    EXPECT_EQ(CharacterHolder::Instance.Get(), first) << scene;
    EXPECT_EQ(Holders(), 1) << scene;
    // The scenery proves that the builder ran for this scene; without it, a count of one could
    // also mean that no second holder was ever made.
    EXPECT_EQ(engine.FindObject("Scenery " + std::string(scene)) != nullptr, true);
  }
}

TEST_F(CharacterHolderTest, ThePlaySceneStartsWithThePickedCharacter) {
  // The choice is stored by instance ID, 1002 for Fern, and the purchase under a separate key;
  // both come before the holder is made.
  Pick(fern);
  Store("Character2", 1);
  Holder({hero, fern, bram});
  MakePlayScene();
  ASSERT_NE(P(), nullptr);
  EXPECT_EQ(P()->ID, 2);
  EXPECT_EQ(P()->Owner()->Name(), "Fern");
  EXPECT_FLOAT_EQ(P()->moveSpeed, 3.6f);
  EXPECT_EQ(engine::FindAll<game::Player>().size(), 1u) << "the scene's own player is replaced";
  EXPECT_NEAR(P()->Owner()->Position().x, 0, 1e-4);
  // The respawn brings back the same character.
  ASSERT_NE(gm->clonePlayer.Get(), nullptr);
  EXPECT_EQ(gm->clonePlayer->GetComponent<game::Player>()->ID, 2);
}

TEST_F(CharacterHolderTest, AStoredChoiceThatMatchesNoCharacterFallsBackToTheFirst) {
  // The built templates have the instance IDs 1001 and 1002, so this value matches neither.
  Store(GlobalValue::ChoosenCharacterInstanceID, 424242);
  CharacterHolder* holder = Holder({hero, fern});
  EXPECT_EQ(holder->CharacterPicked.Get(), hero);
  MakePlayScene(false);
  EXPECT_EQ(P()->Owner()->Name(), "Hero");
  EXPECT_EQ(P()->ID, 1);
}

TEST_F(CharacterHolderTest, WithoutAHolderTheScenesOwnPlayerPlays) {
  MakePlayScene(false);
  game::Player* own = engine::FindFirst<game::Player>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(P(), own);
  EXPECT_EQ(engine::FindAll<game::Player>().size(), 1u);
}

TEST_F(CharacterHolderTest, SwitchingGoesThroughTheBoughtCharactersAndWraps) {
  struct Case {
    std::vector<int> bought;    // IDs besides the first
    std::vector<int> switches;  // the character ID after each switch
  };
  // With just 3 bought, the order is 1, 3, 1, 3: the locked 2 is skipped and the end wraps to the
  // first. With nothing bought, the switch lands on 1 again.
  for (const Case& c : {Case{{}, {1, 1}}, Case{{3}, {3, 1, 3}}, Case{{2, 3}, {2, 3, 1, 2}}}) {
    engine.Preferences().DeleteAll();
    for (int id : c.bought) Store("Character" + std::to_string(id), 1);
    CharacterHolder* holder = Holder({hero, fern, bram});
    ASSERT_NE(holder, nullptr);
    holder->UpdateUnlockCharacter();
    for (int want : c.switches) {
      holder->SwitchPlayer();
      EXPECT_EQ(Stored(GlobalValue::ChoosenCharacterID), want);
      // The stored choice is checked right after the switch, the holder's own pick after a frame
      // in which it re-reads that choice.
      engine.StepFrames(1);
      const game::Player* picked = holder->CharacterPicked->GetComponent<game::Player>();
      EXPECT_EQ(picked->ID, want);
    }
    // The old holder must be gone before the next case, since a second one made beside it would be
    // dropped as a duplicate.
    engine.Remove(holder->Owner());
    engine.StepFrames(1);
  }
}

TEST_F(CharacterHolderTest, SwitchingInPlayReplacesThePlayerWhereItStood) {
  Store("Character3", 1);
  CharacterHolder* holder = Holder({hero, fern, bram});
  MakePlayScene();
  // The position is away from the start at x = 0 and the facing is turned, so a player placed
  // afresh at the start would fail the checks below.
  P()->Owner()->SetPosition({4, 0.8f, 0});
  P()->Flip();  // facing left
  holder->SwitchPlayer();
  ASSERT_NE(P(), nullptr);
  EXPECT_EQ(P()->ID, 3);
  EXPECT_NEAR(P()->Owner()->Position().x, 4, 1e-4);
  EXPECT_FALSE(P()->isFacingRight());
  engine.StepFrames(10);
  EXPECT_TRUE(P()->isPlaying) << "the new character may move shortly after";
  EXPECT_EQ(engine::FindAll<game::Player>().size(), 1u);
}

TEST_F(CharacterHolderTest, ErasingTheProgressLocksTheBoughtCharactersAgain) {
  Store("Character2", 1);
  Store("Character3", 1);
  Pick(bram);
  CharacterHolder* holder = Holder({hero, fern, bram});
  EXPECT_EQ(holder->CharacterUnlocked.size(), 3u);
  EXPECT_EQ(holder->CharacterPicked.Get(), bram);
  // The unlocked list is checked without a frame in between, so the reset itself has to bring the
  // living holder up to date.
  engine.CreateObject("Reset")->AddComponent<ResetData>()->ResetGame();
  EXPECT_EQ(holder->CharacterUnlocked.size(), 1u);
  EXPECT_TRUE(holder->isThisCharIdUnlock(0));
  EXPECT_FALSE(holder->isThisCharIdUnlock(2));
  // A position past the end of the three characters answers false.
  EXPECT_FALSE(holder->isThisCharIdUnlock(7));
  engine.StepFrames(1);
  EXPECT_EQ(holder->CharacterPicked.Get(), hero);
}

TEST_F(CharacterHolderTest, ThePacksHolderListsTheCharactersInIdOrder) {
  engine::ContentPack pack;
  std::string error;
  ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
  engine::SceneObject* tpl = pack.LoadTemplate("CharacterHolder");
  ASSERT_NE(tpl, nullptr);
  // The component is read straight from the template; no holder is instantiated.
  const auto* holder = tpl->GetComponent<CharacterHolder>();
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->Characters.size(), 4u);
  std::vector<engine::Vec2> moves;  // speed and jump height of each playable character
  for (size_t i = 0; i < holder->Characters.size(); ++i) {
    const engine::SceneObject* c = holder->Characters[i].Get();
    ASSERT_NE(c, nullptr) << i;
    const auto* p = c->GetComponent<game::Player>();
    ASSERT_NE(p, nullptr) << c->Name();
    // IDs start at 1 and positions at 0, so the entry at position 2 must have ID 3. Code that
    // turns one into the other relies on this order.
    EXPECT_EQ(p->ID, static_cast<int>(i) + 1) << c->Name();
    // The last one is the partner of the partner pick-up; it cannot be bought or chosen.
    EXPECT_EQ(p->playerWithPartner, i == 3) << c->Name();
    if (i == 3) {
      EXPECT_NE(p->partnerItem.Get(), nullptr) << "a partner leaves its pick-up behind";
      continue;
    }
    const engine::Vec2 m{p->GroundParameter.moveSpeed, p->GroundParameter.maxJumpHeight};
    // Each playable character is compared with those before it and added afterwards, so every pair
    // is compared once and none with itself.
    for (const engine::Vec2& other : moves) {
      EXPECT_NE(m.x, other.x) << c->Name() << " runs as fast as another character";
      EXPECT_NE(m.y, other.y) << c->Name() << " jumps as high as another character";
    }
    // Every level is laid out for the first character's jump.
    EXPECT_GE(m.y, 3.0f) << c->Name();
    moves.push_back(m);
  }
}

}  // namespace
}  // namespace game::testing
