// SDL_mixer audio: effects decoded from the content pack on first play, one mixer channel per
// voice; long or Ogg clips at their own pitch stream from their file through the music stream.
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
