// Registers the camera kinds (follow camera, zoom zones, limit slides, simple follow camera).
#pragma once

namespace game {

void RegisterCameraKinds();

}  // namespace game
