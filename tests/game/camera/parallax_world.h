// A main camera carrying three repeating layers and a parallax controller over them.
#pragma once

#include "engine/render/renderers.h"
#include "game/camera/back_ground_controller_x.h"
#include "world.h"

namespace game::testing {

// The layers are children of the camera and travel with it, so scrolling shows only in their
// texture offsets.
class ParallaxTest : public World {
 protected:
  ParallaxTest() {
    rig = engine.CreateObject("Main Camera");
    rig->SetPosition({3, 5, -10});
    rig->AddComponent<engine::Camera>()->isMain = true;
    for (int i = 0; i < 3; ++i) {
      layers[i] = engine.CreateObject("Layer", rig)->AddComponent<engine::SpriteRenderer>();
      layers[i]->tiled = true;
      // A non-zero y lets a test notice if the controller overwrites more than x.
      layers[i]->material.textureOffset.y = 0.25f;
    }
    bg = engine.CreateObject("Background")->AddComponent<BackGroundControllerX>();
    bg->Background = layers[0];
    bg->Midground = layers[1];
    bg->Forceground = layers[2];
    // Three different speeds, so layers that were mixed up would give wrong offsets.
    bg->speedBG = 0.01f;
    bg->speedMG = 0.03f;
    bg->speedFG = 0.07f;
  }
  float Offset(int i) const { return layers[i]->material.textureOffset.x; }
  // Changes x only; y and z stay as the constructor set them.
  void MoveCamera(float x) { rig->SetPosition({x, 5, -10}); }

  engine::SceneObject* rig;
  engine::SpriteRenderer* layers[3];
  BackGroundControllerX* bg;
};

}  // namespace game::testing
