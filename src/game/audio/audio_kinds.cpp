#include "game/audio/audio_kinds.h"

#include "game/audio/sound_manager.h"

namespace game {

void RegisterAudioKinds() {
  SoundManager::Describe();
}

}  // namespace game
