#include "game/core/level_manager.h"

#include "engine/content/content_pack.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "game/camera/camera_follow.h"
#include "game/core/game_manager.h"
#include "game/core/global_value.h"
#include "game/core/level_map_type.h"
#include "game/player/player.h"

namespace game {
namespace {

engine::SceneObject* PlaceLevel(const engine::SceneObject& tpl) {
  engine::SceneObject* level =
      engine::Engine::Get().Instantiate(tpl, engine::Vec3{}, engine::Quat::Identity());
  // A Tiled map brings no components of its own root; every level is marked all the same. A
  // level may say what it is with a marker object of its own (a boss fight): its type moves to
  // the root's marker, where the camera and the HUD look for the level.
  if (!level || level->GetComponent<LevelMapType>()) return level;
  LevelMapType* inner = level->GetComponentInChildren<LevelMapType>(true);
  const LEVELTYPE type = inner ? inner->levelType : LEVELTYPE::Normal;
  if (inner) inner->Owner()->RemoveComponent(inner);
  level->AddComponent<LevelMapType>()->levelType = type;
  return level;
}

// The level already in the scene (placed by hand), reported when found.
bool HandPlacedLevel() {
  for (LevelMapType* l : engine::FindAll<LevelMapType>()) {
    // Templates are skipped because they are only sources for copies; counting one would stop the
    // real level from being built.
    if (l->Owner()->IsTemplate()) continue;
    engine::log::Error("Notice: There are a Level on this scene!");
    LevelMapType::Instance = l;
    return true;
  }
  return false;
}

}  // namespace

void LevelManager::Describe() {
  engine::Register<LevelManager>("LevelManager")
      .Base<engine::Component>()
      .Field("testLevelMap", &LevelManager::testLevelMap)
      .Method("KillPlayer", &LevelManager::KillPlayer)
      .Method("StartGame", &LevelManager::StartGame)
      .Method("GotoCheckPoint", &LevelManager::GotoCheckPoint);
}

// Null means nothing was placed: a level was already there, the numbered content was not found, or
// levelPlaying is -1 and no test map is set. A missing numbered level does not fall back to the
// test map.
engine::SceneObject* LevelManager::BuildLevel(int levelPlaying, engine::SceneObject* test) {
  if (HandPlacedLevel()) return nullptr;
  if (levelPlaying != -1) {
    const std::string path = kLevelPathPrefix + std::to_string(levelPlaying);
    engine::ContentPack* pack = engine::ContentPack::Current();
    engine::SceneObject* tpl = pack ? pack->LoadTemplate(path) : nullptr;
    if (!tpl) {
      engine::log::Error("LevelManager: no level content \"" + path + "\"");
      return nullptr;
    }
    return PlaceLevel(*tpl);
  }
  return test ? PlaceLevel(*test) : nullptr;
}

void LevelManager::OnCreate() {
  Instance = this;
  BuildLevel(GlobalValue::levelPlaying, testLevelMap.Get());
}

void LevelManager::KillPlayer() {
  GameManager* gm = GameManager::Instance.Get();
  if (!gm) return;
  if (game::Player* p = gm->Player.Get()) p->Kill();
  // Runs even when there is no player object. GameOver ignores repeats while the state is already
  // GameOver, so the life is not spent twice if the death was reported earlier.
  gm->GameOver();
}

// The registered name differs from the C++ class name, so the two must not be assumed to match
// when looking a component up by name.
void LevelManagerLocal::Describe() {
  engine::Register<LevelManagerLocal>("_LevelManager")
      .Base<engine::Component>()
      .Field("testLevelMap", &LevelManagerLocal::testLevelMap)
      .Field("Camera", &LevelManagerLocal::Camera);
}

void LevelManagerLocal::OnCreate() {
  Instance = this;
  if (HandPlacedLevel()) return;
  if (engine::SceneObject* test = testLevelMap.Get()) PlaceLevel(*test);
}

void LevelManagerLocal::OnStart() {
  // A camera assigned through the registered field is kept; the search only fills an empty
  // reference.
  if (!Camera) Camera = engine::FindFirst<CameraFollow>();
}

}  // namespace game
