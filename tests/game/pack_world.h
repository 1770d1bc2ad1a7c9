// The shipped content pack over a small headless world at the 1280 x 720 reference screen, with
// input, interface, rendering and audio installed: for tests of the pack's own scenes.
#pragma once

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/content/content_pack.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "engine/render/renderers.h"
#include "engine/ui/ui_system.h"
#include "world.h"

namespace game::testing {

class PackWorld : public World {
 protected:
  // Derived fixtures call this first, through ASSERT_NO_FATAL_FAILURE.
  void SetUp() override {
    engine::input::Reset();
    engine::ui::ResetPointers();
    engine::Screen::SetSize(1280, 720);
    engine::InstallInput(engine);
    engine::InstallUi(engine);
    engine::InstallRender(engine);
    engine::audio::InstallAudio(engine);
    std::string error;
    ASSERT_TRUE(pack.Open(engine, BP_CONTENT_DIR, &error)) << error;
  }
  void TearDown() override {
    engine::input::Reset();
    engine::ui::ResetPointers();
  }

  // Every problem the pack reported, one per line, for failure messages.
  std::string Problems() const {
    std::string out;
    for (const auto& p : pack.Problems()) out += p.file + ": " + p.place + ": " + p.message + "\n";
    return out;
  }

  engine::ContentPack pack;
};

}  // namespace game::testing
