// Registers the audio kinds (sound manager, range-limited looping sounds).
#pragma once

namespace game {

void RegisterAudioKinds();

}  // namespace game
