/*
 * Checks the resampler that changes a clip's pitch by reading its frames at a different speed. The
 * tests go from output length, through exact sample values, to the inputs that give nothing.
 * Samples are 16-bit with channels interleaved, so a buffer holds frames times channels values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/resample.h"

namespace {

using platform::ResampleS16;

std::vector<int16_t> Ramp(int frames, int channels) {
  std::vector<int16_t> v;
  // Channels differ by 7, so a value read from the wrong channel shows: frame 2 is 200, 207.
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) v.push_back(static_cast<int16_t>(i * 100 + c * 7));
  return v;
}

TEST(Resample, APitchPlaysTheClipThatManyTimesAsFast) {
  struct Case {
    float pitch;
    size_t frames;  // of 44100 input frames (one second)
  };
  for (const Case c : {Case{1, 44100}, Case{1.5f, 29400}, Case{2, 22050}, Case{0.5f, 88200},
                       Case{0.75f, 58800}, Case{3, 14700}}) {
    const std::vector<int16_t> in(44100 * 2, 1000);
    const std::vector<int16_t> out = ResampleS16(in.data(), 44100, 2, c.pitch);
    // Output frames are input frames divided by pitch: 44100 / 1.5 = 29400, doubled here for the
    // two channels.
    EXPECT_EQ(out.size(), c.frames * 2) << "pitch " << c.pitch;
  }
}

TEST(Resample, ReadsBetweenFramesLinearlyAndKeepsChannelsApart) {
  const std::vector<int16_t> in = Ramp(8, 2);
  EXPECT_EQ(ResampleS16(in.data(), 8, 2, 1), in);
  const std::vector<int16_t> fast = ResampleS16(in.data(), 8, 2, 2);
  EXPECT_EQ(fast, (std::vector<int16_t>{0, 7, 200, 207, 400, 407, 600, 607}));
  // Mono ramp 0, 100, 200, 300 at half speed: midpoints between, the last frame held.
  const std::vector<int16_t> mono = {0, 100, 200, 300};
  EXPECT_EQ(ResampleS16(mono.data(), 4, 1, 0.5f),
            (std::vector<int16_t>{0, 50, 100, 150, 200, 250, 300, 300}));
}

TEST(Resample, NothingComesOfNoInputOrAPitchOfZeroOrLess) {
  const std::vector<int16_t> in = Ramp(4, 1);
  EXPECT_TRUE(ResampleS16(in.data(), 4, 1, 0).empty());
  EXPECT_TRUE(ResampleS16(in.data(), 4, 1, -1).empty());
  EXPECT_TRUE(ResampleS16(nullptr, 4, 1, 1).empty());
  EXPECT_TRUE(ResampleS16(in.data(), 0, 1, 1).empty());
}

}  // namespace
