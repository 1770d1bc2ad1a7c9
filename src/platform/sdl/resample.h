// Playing a clip at a pitch: the clip's samples resampled once, so that pitch p plays the clip
// p times as fast (and 1/p as long), higher or lower by the same ratio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Interleaved 16-bit frames (`channels` samples each) played at `pitch` (> 0): frame i of the
// result is the input read at position i × pitch, interpolated linearly between neighbours.
// The result holds ceil(frames / pitch) frames; pitch ≤ 0 or no input gives no frames.
std::vector<int16_t> ResampleS16(const int16_t* in, size_t frames, int channels, float pitch);

}  // namespace platform
