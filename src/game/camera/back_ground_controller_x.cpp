/*
 * Scrolls up to three background layers by shifting their texture offsets in proportion to how far
 * the camera has moved along x since the start. OnStart records the camera and its position, and
 * timeBase decides which of the two update hooks calls Move.
 */
#include "game/camera/back_ground_controller_x.h"

#include <cmath>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"
#include "engine/core/scene_object.h"

namespace game {

void BackGroundControllerX::Describe() {
  engine::RegisterEnum<Follow>("Follow", {{"FixedUpdate", 0}, {"Update", 1}});
  engine::Register<BackGroundControllerX>("BackGroundControllerX")
      .Base<engine::Component>()
      .Field("timeBase", &BackGroundControllerX::timeBase)
      .Field("Background", &BackGroundControllerX::Background)
      .Field("Midground", &BackGroundControllerX::Midground)
      .Field("Forceground", &BackGroundControllerX::Forceground)
      .Field("speedBG", &BackGroundControllerX::speedBG)
      .Field("speedMG", &BackGroundControllerX::speedMG)
      .Field("speedFG", &BackGroundControllerX::speedFG);
}

// Keeps only the fraction, with the sign of the movement: 30 units at speed 0.05 make 1.5 and
// return 0.5, while -30 returns -0.5. A result that is not finite becomes 0.
float BackGroundControllerX::LayerOffset(float d, float speed) {
  const float o = std::fmod(d * speed, 1.0f);
  return std::isfinite(o) ? o : 0.0f;
}

// The camera is looked up only here; if there is none, Move does nothing.
void BackGroundControllerX::OnStart() {
  target = engine::Camera::Main();
  if (engine::Camera* cam = target.Get()) startPosX = cam->Owner()->Position().x;
}

void BackGroundControllerX::OnLateUpdate() {
  if (timeBase == Follow::Update) Move();
}

void BackGroundControllerX::OnFixedUpdate() {
  if (timeBase == Follow::FixedUpdate) Move();
}

// Offsets come from the total distance rather than from added steps, so no rounding error builds
// up and a skipped call does no harm. Layers without a renderer are passed over.
void BackGroundControllerX::Move() {
  const engine::Camera* cam = target.Get();
  if (!cam) return;
  const float d = cam->Owner()->Position().x - startPosX;
  if (engine::Renderer* r = Background.Get()) r->material.textureOffset.x = LayerOffset(d, speedBG);
  if (engine::Renderer* r = Midground.Get()) r->material.textureOffset.x = LayerOffset(d, speedMG);
  if (engine::Renderer* r = Forceground.Get())
    r->material.textureOffset.x = LayerOffset(d, speedFG);
}

}  // namespace game
