/*
 * Passes one theme's pictures to the first parallax controller that is not a template, its sky
 * colour to the main camera and its clip to the SoundManager. The same two apply steps run in
 * OnCreate and again in OnStart, so both must tolerate being repeated. Instance points at the
 * latest theme created until that theme is removed.
 */
#include "game/level/themes/level_theme.h"

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/renderers.h"
#include "game/audio/sound_manager.h"
#include "game/camera/back_ground_controller_x.h"

namespace game {
namespace {

// An empty sprite leaves the renderer's picture alone. The cast also yields null for a missing
// renderer or one that is not a SpriteRenderer, and then nothing is set.
void SetLayer(engine::Renderer* r, const std::shared_ptr<engine::Sprite>& sprite) {
  if (!sprite) return;
  if (auto* sr = dynamic_cast<engine::SpriteRenderer*>(r)) sr->sprite = sprite;
}

}  // namespace

void LevelTheme::Describe() {
  engine::Register<LevelTheme>("LevelTheme")
      .Base<engine::Component>()
      .Field("themeName", &LevelTheme::themeName)
      .Field("farLayer", &LevelTheme::farLayer)
      .Field("midLayer", &LevelTheme::midLayer)
      .Field("nearLayer", &LevelTheme::nearLayer)
      .Field("setSkyColor", &LevelTheme::setSkyColor)
      .Field("skyColor", &LevelTheme::skyColor)
      .Field("music", &LevelTheme::music);
}

bool LevelTheme::ApplyBackground() const {
  BackGroundControllerX* bg = nullptr;
  for (BackGroundControllerX* c : engine::FindAll<BackGroundControllerX>())
    if (!c->Owner()->IsTemplate()) {
      bg = c;
      break;
    }
  if (bg) {
    SetLayer(bg->Background.Get(), farLayer);
    SetLayer(bg->Midground.Get(), midLayer);
    SetLayer(bg->Forceground.Get(), nearLayer);
  }
  if (setSkyColor)
    if (engine::Camera* cam = engine::Camera::Main()) cam->backgroundColor = skyColor;
  return bg != nullptr;
}

void LevelTheme::ApplyMusic() const {
  SoundManager* sm = SoundManager::Instance.Get();
  if (!sm || !music) return;
  // Stored even while nothing plays yet, so the manager holds the theme's clip before it starts
  // its music.
  sm->musicsGame = music;
  // The manager starts its music on its first frame; when that has already happened, the
  // theme's replaces it at the volume the player's switches left.
  engine::AudioSource* out = sm->musicAudio.Get();
  // The comparison with the current clip keeps the second call, from OnStart, from restarting a
  // track that is already playing.
  if (out && out->clip && out->clip != music) SoundManager::PlayMusic(music);
}

void LevelTheme::OnCreate() {
  Instance = this;
  ApplyBackground();
  ApplyMusic();
  engine::log::Info("LevelTheme: " + (themeName.empty() ? Owner()->Name() : themeName));
}

void LevelTheme::OnStart() {
  // The scene's cameras are all enabled by the first frame.
  ApplyBackground();
  ApplyMusic();
}

void LevelTheme::OnRemove() {
  // A newer theme may have taken over Instance before this one goes; its entry must survive.
  if (Instance.Get() == this) Instance = nullptr;
}

}  // namespace game
