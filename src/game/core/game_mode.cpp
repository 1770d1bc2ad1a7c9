/*
 * Applies the frame rate and screen settings at start, then draws a smoothed frame-time readout
 * while the overlay is on. OnCreate publishes the object through Instance and keeps its owner
 * across scene loads, so later scenes can still read its fields. OnStart gets its size from
 * RenderSize, and OnGui passes the running average to InfoText.
 */
#include "game/core/game_mode.h"

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/ui/ui_system.h"

namespace game {

void GameMode::Describe() {
  engine::Register<GameMode>("GameMode")
      .Base<engine::Component>()
      .Field("showInfor", &GameMode::showInfor)
      .Field("setFPS", &GameMode::setFPS)
      .Field("setScreenResolution", &GameMode::setScreenResolution)
      .Field("screenResolution", &GameMode::screenResolution)
      .Field("totalLevel", &GameMode::totalLevel)
      .Method("OpenFacebook", &GameMode::OpenFacebook)
      .Method("OpenStoreLink", &GameMode::OpenStoreLink)
      .Method("OpenGooglePlayLink", &GameMode::OpenGooglePlayLink);
}

void GameMode::OnCreate() {
  Instance = this;
  engine::Engine::Get().KeepAcrossLoads(Owner());
}

engine::Vec2 GameMode::RenderSize(engine::Vec2 resolution, int screenW, int screenH) {
  const int h = static_cast<int>(resolution.y);
  // Multiplying in 64 bits before dividing avoids int overflow and rounds down only once: height
  // 720 on a 2400 by 1080 screen gives 720 * 2400 / 1080 = 1600. A screen height of 0 yields a
  // square.
  const long long w = screenH > 0 ? static_cast<long long>(h) * screenW / screenH : h;
  return {static_cast<float>(w), static_cast<float>(h)};
}

void GameMode::OnStart() {
  engine::time::SetTargetFrameRate(setFPS);
  engine::Screen::SetNeverSleep(true);
  if (!setScreenResolution) return;
  const engine::Vec2 size =
      RenderSize(screenResolution, engine::Screen::Width(), engine::Screen::Height());
  engine::Screen::SetResolution(static_cast<int>(size.x), static_cast<int>(size.y), true);
}

std::string GameMode::InfoText(float dt) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", dt * 1000.0, dt > 0 ? 1.0 / dt : 0.0);
  return text;
}

void GameMode::OnGui() {
  if (!showInfor) return;
  // Each call moves the average a tenth of the way to the newest frame time: from 0, a 20 ms frame
  // gives 2 ms, the next 3.8 ms.
  deltaTime += (engine::time::UnscaledDelta() - deltaTime) * 0.1f;
  const int w = engine::Screen::Width(), h = engine::Screen::Height();
  const int fontSize = 2 * h / 100;
  engine::ui::DrawText(
      InfoText(deltaTime),
      engine::UiRect{0, 0, static_cast<float>(w), static_cast<float>(fontSize * 2)}, fontSize);
  engine::ui::DrawText(std::to_string(w) + "x" + std::to_string(h), engine::Vec2{250, 0}, fontSize);
}

}  // namespace game
