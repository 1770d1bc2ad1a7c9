/*
 * Pins how saved progress is read, written and erased through the static functions of GlobalValue
 * and through the ResetData component. The tests write on one side, GlobalValue or
 * engine.Preferences(), and read on either, so stored key names are checked along with returned
 * values. GlobalValue::levelPlaying is static state that becomes part of some keys, so it has to
 * be set before the calls that build them.
 */
#include <string>

#include "engine/core/engine.h"
#include "game/core/global_value.h"
#include "game/core/reset_data.h"
#include "world.h"

namespace game::testing {
namespace {

class ProgressStoreTest : public World {};

TEST_F(ProgressStoreTest, AFreshStoreShowsTheStartingProgress) {
  struct Case {
    const char* what;
    // The pointer type picks the overload: the same name taking an int is the writing form.
    int (*read)();
    int expected;
  };
  const Case cases[] = {
      {"coins", &GlobalValue::SavedCoins, 200},
      {"lives", &GlobalValue::SavedLives, 10},
      {"points", &GlobalValue::SavedPoints, 0},
      {"level reached", &GlobalValue::LevelPass, 0},
      {"bullets", &GlobalValue::normalBullet, 10},
      {"shield bullets", &GlobalValue::shieldBullet, 10},
      {"grenades", &GlobalValue::grenade, 10},
      {"stored god mode", &GlobalValue::storeGod, 0},
      {"stored timers", &GlobalValue::storeTimer, 0},
      {"stored slow motion", &GlobalValue::storeSlowmotionTimer, 0},
      {"stored shields", &GlobalValue::storeShield, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(), c.expected) << c.what;
  // An unstored spawn count reads as 9999 rather than 0.
  EXPECT_EQ(GlobalValue::AutoSpawnGet("Gate"), 9999);
  EXPECT_FALSE(GlobalValue::CheckUnlockCharacter(2));
  // Reading a default writes nothing.
  EXPECT_TRUE(engine.Preferences().All().empty());
}

TEST_F(ProgressStoreTest, CountsReadBelowZeroAsZeroButKeepWhatWasWritten) {
  struct Case {
    const char* key;
    void (*write)(int);
    int (*read)();
  };
  const Case cases[] = {
      {"normalBullet", &GlobalValue::normalBullet, &GlobalValue::normalBullet},
      {"grenade", &GlobalValue::grenade, &GlobalValue::grenade},
      {"storeGod", &GlobalValue::storeGod, &GlobalValue::storeGod},
      {"storeTimer", &GlobalValue::storeTimer, &GlobalValue::storeTimer},
      {"storeSlowmotionTimer", &GlobalValue::storeSlowmotionTimer,
       &GlobalValue::storeSlowmotionTimer},
      {"storeShield", &GlobalValue::storeShield, &GlobalValue::storeShield},
  };
  for (const Case& c : cases) {
    c.write(-4);
    EXPECT_EQ(c.read(), 0) << c.key;
    // The raw value is still -4, so the clamp is applied on reading and not on writing.
    EXPECT_EQ(engine.Preferences().GetInt(c.key, 0), -4) << c.key;
  }
  // Coins and lives are not clamped: a negative count shows as it is.
  GlobalValue::SavedLives(-1);
  EXPECT_EQ(GlobalValue::SavedLives(), -1);
}

TEST_F(ProgressStoreTest, ShieldAndNormalBulletsAreOneStoredValue) {
  GlobalValue::normalBullet(7);
  EXPECT_EQ(GlobalValue::shieldBullet(), 7);
  // Reads 7 and writes 6 through the shield overload; the normal count follows because both use
  // one key.
  GlobalValue::shieldBullet(GlobalValue::shieldBullet() - 1);
  EXPECT_EQ(GlobalValue::normalBullet(), 6);
  EXPECT_FALSE(engine.Preferences().HasKey("shieldBullet"));
}

TEST_F(ProgressStoreTest, CompositeKeysJoinTheNumbersWithoutSeparators) {
  // Level and number are appended to the prefix as plain text: -1 and 2 give "AteScroll-12", 13
  // and 1 give "AteScroll131".
  GlobalValue::levelPlaying = -1;
  GlobalValue::SetScrollLevelAte(2);
  GlobalValue::levelPlaying = 13;
  GlobalValue::SetScrollLevelAte(1);
  GlobalValue::UnlockLevel("Playing");
  GlobalValue::AutoSpawnStore("7", 3);
  engine.Preferences().SetInt("Character4", 1);
  for (const char* key : {"AteScroll-12", "AteScroll131", "UnlockPlaying", "AutoSpawnStore7"})
    EXPECT_TRUE(engine.Preferences().HasKey(key)) << key;
  // This form names the level itself; the one-argument form below uses levelPlaying, which is
  // still 13.
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(-1, 2));
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(1));  // level 13
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(2));
  EXPECT_EQ(GlobalValue::AutoSpawnGet("7"), 3);
  EXPECT_TRUE(GlobalValue::CheckUnlockCharacter(4));
  engine.Preferences().SetInt("Character5", 2);
  EXPECT_FALSE(GlobalValue::CheckUnlockCharacter(5));  // only exactly 1 unlocks
}

TEST_F(ProgressStoreTest, ResetClearsTheLevelReachedAndResetGameErasesEverything) {
  auto* reset = engine.CreateObject("Reset")->AddComponent<ResetData>();
  GlobalValue::LevelPass(6);
  GlobalValue::SavedCoins(50);
  reset->Reset();
  EXPECT_EQ(GlobalValue::LevelPass(), 0);
  EXPECT_EQ(GlobalValue::SavedCoins(), 50);
  reset->ResetGame();
  // The 200 is the default for a missing key, not a stored amount, as the empty store confirms.
  EXPECT_EQ(GlobalValue::SavedCoins(), 200);
  EXPECT_TRUE(engine.Preferences().All().empty());
}

}  // namespace
}  // namespace game::testing
