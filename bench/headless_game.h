// What the game benchmarks share: an engine set up as the headless game runs it (input,
// physics, rendering data, audio into a recorder, the interface and every game kind).
#pragma once

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_system.h"
#include "game/game_kinds.h"
#include "platform/headless/recording_audio.h"

namespace bench {

// Installs the headless game's modules on a fresh engine; call once, before opening a pack.
inline void InstallHeadlessGame(engine::Engine& engine) {
  engine::log::SetConsole(false);
  engine::input::Reset();
  engine::InstallInput(engine);
  engine::InstallPhysics(engine);
  engine::InstallRender(engine);
  engine::audio::InstallAudio(engine);
  engine::InstallUi(engine);
  game::RegisterGameKinds();
  engine::audio::SetBackend(std::make_unique<platform::RecordingAudioBackend>());
}

}  // namespace bench
