/*
 * Keeps progress as integers in the engine's preference store and run-wide values in static
 * fields. Each persistent getter and setter pair shares a key, and the getter supplies the value
 * used before anything was saved. Scroll records join both sides, since their key is built from
 * the run-wide levelPlaying.
 */
#include "game/core/global_value.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"

namespace game {
namespace {

// Fetched on each call and not kept, so a change of engine is followed at once.
engine::Prefs& Store() {
  return engine::Engine::Get().Preferences();
}
int Get(std::string_view key, int def) {
  return Store().GetInt(key, def);
}
// Limits only what is read: a stored -3 reads as 0 but stays -3 in the store until the next write.
int GetClamped(std::string_view key, int def) {
  return std::max(0, Store().GetInt(key, def));
}
void Set(std::string_view key, int v) {
  Store().SetInt(key, v);
}

// Level 12 and scroll 3 give "AteScroll123". With no separator, the key is unambiguous only while
// scroll numbers have one digit.
std::string ScrollKey(int level, int scrollID) {
  return "AteScroll" + std::to_string(level) + std::to_string(scrollID);
}

}  // namespace

int GlobalValue::SavedCoins() {
  return Get(Coins, 200);
}
void GlobalValue::SavedCoins(int v) {
  Set(Coins, v);
}
int GlobalValue::SavedLives() {
  return Get(Lives, 10);
}
void GlobalValue::SavedLives(int v) {
  Set(Lives, v);
}
int GlobalValue::SavedPoints() {
  return Get(Points, 0);
}
void GlobalValue::SavedPoints(int v) {
  Set(Points, v);
}
int GlobalValue::LevelPass() {
  return Get("LevelReached", 0);
}
// Writes any value, even a lower one; GameManager::FinishCo compares first so that progress
// doesn't drop.
void GlobalValue::LevelPass(int v) {
  Set("LevelReached", v);
}

int GlobalValue::normalBullet() {
  return GetClamped("normalBullet", 10);
}
void GlobalValue::normalBullet(int v) {
  Set("normalBullet", v);
}
int GlobalValue::shieldBullet() {
  return GetClamped("normalBullet", 10);
}
void GlobalValue::shieldBullet(int v) {
  Set("normalBullet", v);
}
int GlobalValue::grenade() {
  return GetClamped("grenade", 10);
}
void GlobalValue::grenade(int v) {
  Set("grenade", v);
}
int GlobalValue::storeGod() {
  return GetClamped("storeGod", 0);
}
void GlobalValue::storeGod(int v) {
  Set("storeGod", v);
}
int GlobalValue::storeTimer() {
  return GetClamped("storeTimer", 0);
}
void GlobalValue::storeTimer(int v) {
  Set("storeTimer", v);
}
int GlobalValue::storeSlowmotionTimer() {
  return GetClamped("storeSlowmotionTimer", 0);
}
void GlobalValue::storeSlowmotionTimer(int v) {
  Set("storeSlowmotionTimer", v);
}
int GlobalValue::storeShield() {
  return GetClamped("storeShield", 0);
}
void GlobalValue::storeShield(int v) {
  Set("storeShield", v);
}

void GlobalValue::UnlockLevel(const std::string& level) {
  Set("Unlock" + level, 1);
}
// Exactly 1 means unlocked; an absent key reads as 0 and gives false.
bool GlobalValue::CheckUnlockCharacter(int ID) {
  return Get(Character + std::to_string(ID), 0) == 1;
}
// Uses levelPlaying as it is at the time of the call.
void GlobalValue::SetScrollLevelAte(int scrollID) {
  Set(ScrollKey(levelPlaying, scrollID), 1);
}
bool GlobalValue::IsScrollLevelAte(int scrollID) {
  return IsScrollLevelAte(levelPlaying, scrollID);
}
bool GlobalValue::IsScrollLevelAte(int level, int scrollID) {
  return Get(ScrollKey(level, scrollID), 0) == 1;
}
void GlobalValue::AutoSpawnStore(const std::string& ID, int current) {
  Set("AutoSpawnStore" + ID, current);
}
int GlobalValue::AutoSpawnGet(const std::string& ID) {
  return Get("AutoSpawnStore" + ID, 9999);
}

// Touches only the static fields; saved coins, lives and levels remain.
void GlobalValue::ResetRunValues() {
  levelPlaying = -1;
  worldPlaying = 1;
  isFirstOpenMainMenu = true;
  isSound = true;
  isMusic = true;
  allowClickZaltoAdAgain = true;
  ResetBigStars();
}

// Resetting the pointers also gives up this class's share in the sprites.
void GlobalValue::ResetBigStars() {
  bigStar1 = bigStar2 = bigStar3 = false;
  bigStarSprite1.reset();
  bigStarSprite2.reset();
  bigStarSprite3.reset();
}

// Changes only the run-wide flag; GameManager::GameFinish turns it into a saved scroll when the
// level is won.
void GlobalValue::SetBigStar(int ID) {
  switch (ID) {
    case 1:
      bigStar1 = true;
      break;
    case 2:
      bigStar2 = true;
      break;
    case 3:
      bigStar3 = true;
      break;
    default:
      break;
  }
}

}  // namespace game
