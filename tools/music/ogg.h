// Ogg Vorbis encoding of rendered music (libvorbis, libogg).
#pragma once

#include <string>
#include <vector>

namespace bp::audio {

// A complete Ogg Vorbis file of float samples (nominally -1..1, interleaved when `channels`
// is 2) at VBR quality `quality` (-0.1..1). The stream serial number is fixed, so the same
// samples always give the same bytes. Throws std::invalid_argument for 0 or >2 channels, a
// sample count that is not a multiple of the channel count, or a quality out of range, and
// std::runtime_error when the encoder refuses the settings.
std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int sample_rate,
                            float quality = 0.4f);

// Encodes and writes through a temporary file that is renamed into place.
void WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int sample_rate, float quality = 0.4f);

}  // namespace bp::audio
