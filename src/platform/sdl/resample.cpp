/*
 * Computes the output length from the pitch, then fills each output frame by blending two
 * neighbouring input frames.
 */
#include "platform/sdl/resample.h"

#include <cmath>

namespace platform {

std::vector<int16_t> ResampleS16(const int16_t* in, size_t frames, int channels, float pitch) {
  std::vector<int16_t> out;
  if (!in || frames == 0 || channels <= 0 || !(pitch > 0)) return out;
  const double step = pitch;
  // The tiny subtraction stops rounding noise from adding a frame; 3 frames at pitch 1.5 give 2.
  const size_t count = static_cast<size_t>(std::ceil(static_cast<double>(frames) / step - 1e-9));
  out.resize(count * static_cast<size_t>(channels));
  for (size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i) * step;
    const size_t a = static_cast<size_t>(at);
    // The last frame has no right neighbour and blends with itself.
    const size_t b = a + 1 < frames ? a + 1 : a;
    const double t = at - static_cast<double>(a);
    for (int c = 0; c < channels; ++c) {
      const double va = in[a * channels + c], vb = in[b * channels + c];
      out[i * channels + c] = static_cast<int16_t>(std::lround(va + (vb - va) * t));
    }
  }
  return out;
}

}  // namespace platform
