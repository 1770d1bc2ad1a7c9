/*
 * Registers the two audio component kinds by calling the Describe of each.
 */
#include "game/audio/audio_kinds.h"

#include "game/audio/play_sound_when_player_in_range.h"
#include "game/audio/sound_manager.h"

namespace game {

void RegisterAudioKinds() {
  SoundManager::Describe();
  PlaySoundWhenPlayerInRange::Describe();
}

}  // namespace game
