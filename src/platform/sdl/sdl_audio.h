// SDL_mixer audio: clips loaded from the content pack on first play, one mixer channel per voice.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace platform {

// Opens the default audio device through SDL_mixer. When no device opens, logs one warning and
// returns the silent backend, so the game runs on without sound. `contentDir` resolves clip
// paths that are relative to the pack.
std::unique_ptr<engine::AudioBackend> OpenMixerAudio(const std::string& contentDir);

}  // namespace platform
