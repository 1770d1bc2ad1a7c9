/*
 * Runs a play scene from first frame to win or game over, with State as the switch that the flow
 * and the floating texts test. OnCreate settles which player is used and keeps an inactive copy of
 * it; GotoCheckPointCo later builds each respawned player from that copy. State changes such as
 * pause, win and death are passed on through Broadcast to the gathered listeners. Delayed steps
 * run as routines, so objects are held in refs and fetched again after each wait. Coins stay in
 * the Coin field until FinishCo adds them to GlobalValue, while lives and bullets are stored at
 * once.
 */
#include "game/core/game_manager.h"
#include "game/items/floating_text.h"

#include "engine/core/fields.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "game/audio/sound_manager.h"
#include "game/camera/camera_follow.h"
#include "game/core/global_value.h"
#include "game/core/interfaces.h"
#include "game/input/controller_input.h"
#include "game/player/player.h"
#include "game/ui/hud/menu_manager.h"

namespace game {

using engine::Vec3;

// The order matters: InitPlayer reads Player for the place to put the picked character, and the
// respawn copy is taken after it, so a respawn brings back the picked character and not the one
// placed in the scene.
void GameManager::OnCreate() {
  engine::time::SetTargetFrameRate(60);
  isSpecialBullet = false;
  Instance = this;
  State = GameState::Menu;
  Player = engine::FindFirst<game::Player>();
  listeners.clear();
  GlobalValue::ResetBigStars();
  InitPlayer();
  game::Player* p = Player.Get();
  if (!p) return;
  engine::SceneObject* obj = p->Owner();
  currentPlayerPos = obj->Position();
  // Only the sign of the x scale counts: 0.8 gives 1, -0.8 gives -1, and 0 also gives -1.
  checkpointDir = obj->LocalScale().x > 0 ? 1 : -1;
  engine::SceneObject* copy = engine::Engine::Get().Instantiate(*obj);
  copy->SetActive(false);
  clonePlayer = copy;
}

void GameManager::OnStart() {
  StartRoutine(FirstFrameCo());
}

// The searches wait for the end of the first frame, so until then both refs are empty and State is
// still Menu unless StartGame has run.
engine::Routine GameManager::FirstFrameCo() {
  co_await engine::EndOfFrame();
  soundManager = engine::FindFirst<game::SoundManager>();
  menuManager = engine::FindFirst<game::MenuManager>();
  State = GameState::Playing;
  // A checkpoint taken during the first frame has already stored its own camera limits, which must
  // not be overwritten here.
  if (!currentCheckpoint) RememberCameraWindow();
}

// With no camera, or one that is not following, the limits remembered earlier stay in force.
void GameManager::RememberCameraWindow() {
  const CameraFollow* cam = CameraFollow::Instance.Get();
  if (!cam || !cam->isFollowing) return;
  checkpointCameraMin = cam->_min;
  checkpointCameraMax = cam->_max;
  hasCheckpointCamera = true;
}

void GameManager::RestoreCameraWindow() {
  CameraFollow* cam = CameraFollow::Instance.Get();
  if (!cam || !hasCheckpointCamera) return;
  cam->_min = checkpointCameraMin;
  cam->_max = checkpointCameraMax;
}

// Without a player the earlier checkpointDir is kept; the checkpoint itself changes either way.
void GameManager::SetCheckpoint(engine::SceneObject* checkpoint) {
  currentCheckpoint = checkpoint;
  if (game::Player* p = Player.Get()) checkpointDir = p->Owner()->LocalScale().x > 0 ? 1 : -1;
  RememberCameraWindow();
}

engine::SceneObject* GameManager::PickedCharacter() const {
  // The run's character holder hands over the picked template; a scene without one keeps the
  // player placed in it.
  const ICharacterHolder* holder = ICharacterHolder::Instance.Get();
  return holder ? holder->PickedCharacter() : nullptr;
}

// Replaces the current player with a copy of the picked template at the same position and
// rotation. With nothing picked it returns early and leaves Player and isInDialogue as they were.
// Position, rotation and state are read before the old object is removed.
void GameManager::InitPlayer() {
  engine::SceneObject* picked = PickedCharacter();
  if (!picked) return;
  game::Player* old = Player.Get();
  Vec3 pos = old ? old->Owner()->Position() : Vec3{};
  engine::Quat rot = old ? old->Owner()->Rotation() : engine::Quat::Identity();
  engine::SceneObject* copy = engine::Engine::Get().Instantiate(*picked, pos, rot);
  game::PlayerState oldState = old ? old->PlayerState : game::PlayerState::Ground;
  if (old) engine::Remove(old->Owner());
  Player = copy->GetComponent<game::Player>();
  // Only the Water state is carried over. It is set before SetupParameter, so that call already
  // sees the new state.
  if (game::Player* p = Player.Get(); p && oldState == game::PlayerState::Water) {
    p->PlayerState = game::PlayerState::Water;
    p->SetupParameter();
  }
  isInDialogue = false;
}

void GameManager::StartGame() {
  State = GameState::Playing;
  if (game::Player* p = Player.Get()) p->isPlaying = true;
  for (IListener* l : engine::FindAll<IListener>()) AddListener(l);
  Broadcast(&IListener::IPlay, "IPlay");
}

// Null and listeners already in the list are ignored, so StartGame can gather the whole scene
// again without anyone being told twice.
void GameManager::AddListener(IListener* listener) {
  if (!listener) return;
  for (const auto& l : listeners)
    if (l.Get() == listener) return;
  listeners.emplace_back(listener);
}

void GameManager::RemoveListener(IListener* listener) {
  auto it = std::find_if(listeners.begin(), listeners.end(),
                         [&](const engine::Ref<IListener>& l) { return l.Get() == listener; });
  if (it != listeners.end()) listeners.erase(it);
}

void GameManager::Broadcast(void (IListener::*op)(), const char* name) {
  // The log keeps the pointer and not the text, so `name` must outlive the manager; the callers
  // pass string literals.
  broadcasts.push_back({name, engine::Engine::Get().Time().frameCount});
  // A copy, so that listeners may add or remove themselves while being told.
  const std::vector<engine::Ref<IListener>> targets = listeners;
  // Working from the copy, a listener removed during the pass is still told this time, and one
  // added is told from the next broadcast on. Refs whose object is gone give null and are skipped.
  for (const auto& ref : targets) {
    IListener* l = ref.Get();
    if (!l) continue;
    // An exception is logged and stops here, so one failing listener doesn't keep the rest from
    // being told.
    try {
      (l->*op)();
    } catch (const std::exception& e) {
      engine::log::Error(std::string("listener failed: ") + e.what());
    } catch (...) {
      engine::log::Error("listener failed");
    }
  }
}

void GameManager::Gamepause() {
  State = GameState::Pause;
  Broadcast(&IListener::IPause, "IPause");
}

void GameManager::UnPause() {
  State = GameState::Playing;
  Broadcast(&IListener::IUnPause, "IUnPause");
}

// Scrolls are stored under levelPlaying, so this has to run before LevelFlow moves that number on.
void GameManager::GameFinish() {
  State = GameState::Success;
  if (GlobalValue::bigStar1) GlobalValue::SetScrollLevelAte(1);
  if (GlobalValue::bigStar2) GlobalValue::SetScrollLevelAte(2);
  if (GlobalValue::bigStar3) GlobalValue::SetScrollLevelAte(3);
  Broadcast(&IListener::ISuccess, "ISuccess");
  StartRoutine(FinishCo());
}

engine::Routine GameManager::FinishCo() {
  co_await engine::WaitForSeconds(1);
  engine::log::Info("Level finished: coins saved");
  if (game::MenuManager* menu = menuManager.Get()) menu->Gamefinish();
  if (game::SoundManager* sm = soundManager.Get())
    game::SoundManager::PlaySfx(sm->soundGamefinish, 0.5f);
  // Adds this scene's coins to the saved total: 200 saved and 15 collected give 215.
  GlobalValue::SavedCoins(GlobalValue::SavedCoins() + Coin);
  GlobalValue::UnlockLevel(engine::Engine::Get().Scenes().ActiveName());
  // The reached level only goes up: replaying level 3 with 5 reached leaves 5. A levelPlaying of
  // -1 never passes the default of 0.
  if (GlobalValue::LevelPass() < GlobalValue::levelPlaying)
    GlobalValue::LevelPass(GlobalValue::levelPlaying);
}

void GameManager::GameOver() {
  engine::log::Info("GAMEOVER");
  // One death can be reported more than once; this test keeps it from costing a second life or
  // starting a second respawn.
  if (State == GameState::GameOver) return;
  State = GameState::GameOver;
  if (GlobalValue::levelPlaying != -1) GlobalValue::SavedLives(GlobalValue::SavedLives() - 1);
  // The life is already spent here, so dying on the last one skips the advertisement: 1 becomes 0,
  // which is below 1.
  if (IAdvertising* ads = IAdvertising::Instance.Get(); ads && GlobalValue::SavedLives() >= 1)
    ads->ShowNormalAd(GameState::GameOver);
  Broadcast(&IListener::IGameOver, "IGameOver");
  if (GlobalValue::SavedLives() > 0) {
    StartRoutine(GotoCheckPointCo(1.5f));
    return;
  }
  // The game-over panel of the in-game menu takes over from here.
  engine::log::Info("Game over: no lives left");
  if (game::MenuManager* menu = menuManager.Get()) menu->GameOver();
  if (game::SoundManager* sm = soundManager.Get())
    game::SoundManager::PlaySfx(sm->soundGameover, 0.5f);
}

// Shared by GameOver (1.5 s) and Continues (0.5 s). State returns to Playing only after the wait,
// so further GameOver calls are ignored until then.
engine::Routine GameManager::GotoCheckPointCo(float time) {
  if (game::MenuManager* menu = menuManager.Get()) menu->HideController();
  co_await engine::WaitForSeconds(time);
  State = GameState::Playing;
  if (game::Player* dead = Player.Get()) engine::Remove(dead->Owner());
  engine::SceneObject* tpl = clonePlayer.Get();
  if (!tpl) co_return;
  engine::SceneObject* copy = engine::Engine::Get().Instantiate(*tpl);
  Player = copy->GetComponent<game::Player>();
  engine::SceneObject* checkpoint = currentCheckpoint.Get();
  // A checkpoint at (5, 2, 0) puts the player at (5, 3, 0); without one the player's starting
  // position is used. The place is set before the copy is made active.
  copy->SetPosition(checkpoint ? checkpoint->Position() + Vec3{0, 1, 0} : currentPlayerPos);
  copy->SetActive(true);
  game::Player* p = Player.Get();
  if (p) p->isPlaying = true;
  RestoreCameraWindow();
  if (ControllerInput* input = ControllerInput::Instance.Get()) input->StopMove(0);
  Broadcast(&IListener::IOnRespawn, "IOnRespawn");
  if (game::MenuManager* menu = menuManager.Get()) menu->ShowController();
  // Fetched again because a listener of IOnRespawn may have replaced or removed the player.
  if ((p = Player.Get())) p->DoBlinking();
}

void GameManager::Continues(bool /*resetGame*/) {
  StartRoutine(GotoCheckPointCo(0.5f));
  if (game::MenuManager* menu = menuManager.Get()) menu->Continues();
}

void GameManager::ResetValue() {
  GlobalValue::SavedLives(1);
}

// The facing is read and the old player taken off the list before InitPlayer removes its object.
// If nothing is picked, the same player stays and is simply put back on the list below.
void GameManager::SwitchPlayerCharacter() {
  game::Player* old = Player.Get();
  isPlayerFacingRight = old ? old->isFacingRight() : true;
  engine::log::Info("Switch Player");
  if (old) RemoveListener(old);
  InitPlayer();
  // The string is the name under which Describe registers the method, so the two must change
  // together.
  Invoke("AllowPlayerMoving", 0.05f);
  game::Player* p = Player.Get();
  if (!p) return;
  if (!isPlayerFacingRight) p->Flip();
  listeners.emplace_back(static_cast<IListener*>(p));
}

void GameManager::AllowPlayerMoving() {
  if (game::Player* p = Player.Get()) p->isPlaying = true;
}

// The coins count even when `position` is null or the game is not Playing; only the text is left
// out.
void GameManager::AddCoin(int addcoin, engine::SceneObject* position) {
  Coin += addcoin;
  if (position)
    ShowFloatingText("+" + std::to_string(addcoin), position->Position().xy(),
                     engine::Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1});
}

void GameManager::AddNormalBullet(int addbullet, engine::SceneObject* position) {
  GlobalValue::normalBullet(GlobalValue::normalBullet() + addbullet);
  if (position) ShowFloatingText("Bullet+", position->Position().xy(), engine::Color::White());
}

// Does nothing without a template. With no main camera the world position is used unchanged as the
// screen point.
void GameManager::ShowFloatingText(const std::string& text, engine::Vec2 position,
                                   engine::Color color) {
  if (State != GameState::Playing) return;
  engine::SceneObject* tpl = FloatingText.Get();
  if (!tpl) return;
  engine::Vec2 screen = position;
  if (engine::Camera* cam = engine::Camera::Main()) screen = cam->WorldToScreen(Vec3{position, 0});
  engine::SceneObject* copy = engine::Engine::Get().Instantiate(*tpl);
  copy->SetLocalPosition(Vec3{screen, 0});
  // The type needs its `game::` prefix because the member FloatingText hides it inside this class.
  if (auto* label = copy->GetComponent<game::FloatingText>()) label->SetText(text, color);
}

void GameManager::Describe() {
  // These numbers repeat the values of GameState and must be kept equal to them.
  engine::RegisterEnum<GameState>(
      "GameState",
      {{"Menu", 0}, {"Playing", 1}, {"GameOver", 2}, {"Success", 3}, {"Pause", 4}, {"Waiting", 5}});
  engine::Register<GameManager>("GameManager")
      .Base<engine::Component>()
      .Field("State", &GameManager::State)
      .Field("Coin", &GameManager::Coin)
      .Field("FloatingText", &GameManager::FloatingText)
      .Field("isSpecialBullet", &GameManager::isSpecialBullet)
      .Method("StartGame", &GameManager::StartGame)
      .Method("Gamepause", &GameManager::Gamepause)
      .Method("UnPause", &GameManager::UnPause)
      .Method("GameFinish", &GameManager::GameFinish)
      .Method("GameOver", &GameManager::GameOver)
      .Method("Continues", &GameManager::Continues)
      .Method("ResetValue", &GameManager::ResetValue)
      .Method("SwitchPlayerCharacter", &GameManager::SwitchPlayerCharacter)
      .Method("InitPlayer", &GameManager::InitPlayer)
      .Method("AllowPlayerMoving", &GameManager::AllowPlayerMoving)
      .Method("ActiveStopTimer", &GameManager::ActiveStopTimer);
}

}  // namespace game
