// The progress store: persistent progress in the preference store, and run-wide values shared
// between scenes. Every read and write goes straight to the store of the engine in use.
#pragma once

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace game {

class GlobalValue {
 public:
  // Key names.
  static inline const std::string Coins = "Coins";
  static inline const std::string Lives = "Lives";
  static inline const std::string Points = "Points";
  static inline const std::string Bullets = "Bullets";
  static inline const std::string Character = "Character";
  static inline const std::string ChoosenCharacterID = "choosenCharacterID";
  static inline const std::string ChoosenCharacterInstanceID = "ChoosenCharacterInstanceID";
  static inline const std::string WorldReached = "WorldReached";

  // Run-wide values (not persisted).
  static inline int levelPlaying = -1;
  static inline int worldPlaying = 1;
  static inline bool isFirstOpenMainMenu = true;
  static inline bool isSound = true;
  static inline bool isMusic = true;
  static inline bool allowClickZaltoAdAgain = true;
  static inline bool bigStar1 = false;
  static inline bool bigStar2 = false;
  static inline bool bigStar3 = false;
  static inline std::shared_ptr<engine::Sprite> bigStarSprite1;
  static inline std::shared_ptr<engine::Sprite> bigStarSprite2;
  static inline std::shared_ptr<engine::Sprite> bigStarSprite3;

  // Persistent values: the getter returns the default when the key is absent.
  static int SavedCoins();  // default 200
  static void SavedCoins(int v);
  static int SavedLives();  // default 10
  static void SavedLives(int v);
  static int SavedPoints();  // default 0
  static void SavedPoints(int v);
  static int LevelPass();  // "LevelReached", default 0
  static void LevelPass(int v);
  // Counts below 0 read as 0.
  static int normalBullet();  // default 10
  static void normalBullet(int v);
  static int shieldBullet();  // the same stored value as normalBullet
  static void shieldBullet(int v);
  static int grenade();  // default 10
  static void grenade(int v);
  static int storeGod();
  static void storeGod(int v);
  static int storeTimer();
  static void storeTimer(int v);
  static int storeSlowmotionTimer();
  static void storeSlowmotionTimer(int v);
  static int storeShield();
  static void storeShield(int v);

  // Writes 1 under "Unlock" + the level's scene name.
  static void UnlockLevel(const std::string& level);
  // True when "Character" + ID holds 1.
  static bool CheckUnlockCharacter(int ID);
  // Big star (scroll) 1..3 of the playing level (or of `level`) collected.
  static void SetScrollLevelAte(int scrollID);
  static bool IsScrollLevelAte(int scrollID);
  static bool IsScrollLevelAte(int level, int scrollID);
  // Counter of an automatic spawner (default 9999).
  static void AutoSpawnStore(const std::string& ID, int current);
  static int AutoSpawnGet(const std::string& ID);

  // Clears the three big-star flags of the level and their pictures.
  static void ResetBigStars();
  // Sets big-star flag 1, 2 or 3 of the level; any other number sets none.
  static void SetBigStar(int ID);
  // Every run-wide value back to its value at the start of a run (a new run of the game, and
  // every test's fresh world).
  static void ResetRunValues();
};

}  // namespace game
