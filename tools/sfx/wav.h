// 16-bit PCM WAV encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bp::audio {

inline constexpr int kSampleRate = 44100;

// Converts float samples (nominally -1..1) to 16-bit, clamping anything outside the range.
std::vector<int16_t> ToPcm16(const std::vector<float>& samples);

// A complete RIFF/WAVE file: "fmt " chunk (PCM, 16 bits) and "data" chunk. `samples` are
// interleaved when `channels` is 2. Throws std::invalid_argument for 0 or >2 channels or a
// sample count that is not a multiple of the channel count.
std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int sample_rate);

// Encodes and writes through a temporary file that is renamed into place.
void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels,
              int sample_rate);

}  // namespace bp::audio
