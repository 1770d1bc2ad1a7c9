/*
 * Sends audio through EncodeOggVorbis and back through the vorbisfile library, so the encoder is
 * judged by a separate decoder. Tone makes interleaved input, Decode reads the encoded bytes from
 * memory through ReadMem, and the tests compare format, frame count and average error. Repeatable
 * output and refused arguments are checked as well.
 */
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "music/ogg.h"

namespace bp::audio {
namespace {

// Decodes an in-memory Ogg Vorbis file: channels, rate and every sample.
struct Decoded {
  int channels = 0;
  long rate = 0;
  std::vector<float> samples;
};

struct Memory {
  // Borrowed: the string must outlive the decoding.
  const std::string* data;
  size_t at = 0;
};
// Follows the fread contract: it copies no more than is left and returns whole items, with 0 at
// the end of the data.
size_t ReadMem(void* ptr, size_t size, size_t n, void* src) {
  auto* m = static_cast<Memory*>(src);
  const size_t want = size * n, left = m->data->size() - m->at, k = want < left ? want : left;
  std::memcpy(ptr, m->data->data() + m->at, k);
  m->at += k;
  return size ? k / size : 0;
}

Decoded Decode(const std::string& bytes) {
  Decoded d;
  Memory m{&bytes};
  OggVorbis_File vf;
  // Without seek and tell callbacks the library treats the data as a plain stream and reads it
  // once from front to back; there is nothing to close.
  ov_callbacks cb{ReadMem, nullptr, nullptr, nullptr};
  if (ov_open_callbacks(&m, &vf, nullptr, 0, cb) != 0) return d;
  const vorbis_info* info = ov_info(&vf, -1);
  d.channels = info->channels;
  d.rate = info->rate;
  float** pcm = nullptr;
  int section = 0;
  long n;
  // Zero means the end and a negative value an error. Both stop the loop, so a damaged stream
  // shows up as missing samples. The library returns one array per channel, which is interleaved
  // here.
  while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < d.channels; ++c) d.samples.push_back(pcm[c][i]);
  ov_clear(&vf);
  return d;
}

// Channel c sounds at c + 1 times the pitch, so swapped or merged channels would show up as a
// large error.
std::vector<float> Tone(int frames, int channels, double hz) {
  std::vector<float> v;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      v.push_back(static_cast<float>(0.5 * std::sin(2 * M_PI * hz * (c + 1) * i / 44100.0)));
  return v;
}

TEST(Ogg, EncodesEveryFrameAndDecodesCloseToTheInput) {
  for (int channels : {1, 2}) {
    const std::vector<float> in = Tone(44100 / 2, channels, 440);
    const std::string ogg = EncodeOggVorbis(in, channels, 44100);
    ASSERT_EQ(ogg.compare(0, 4, "OggS"), 0);
    EXPECT_LT(ogg.size(), in.size() * 2 / 4) << "smaller than a quarter of 16-bit PCM";
    const Decoded d = Decode(ogg);
    EXPECT_EQ(d.channels, channels);
    EXPECT_EQ(d.rate, 44100);
    // Vorbis codes in blocks, so an exact count also proves that the padding of the last block is
    // trimmed. The loop below relies on equal sizes.
    ASSERT_EQ(d.samples.size(), in.size());
    double err = 0;
    for (size_t i = 0; i < in.size(); ++i) err += std::fabs(d.samples[i] - in[i]);
    EXPECT_LT(err / static_cast<double>(in.size()), 0.02);
  }
}

TEST(Ogg, TheSameSamplesGiveTheSameBytes) {
  const std::vector<float> in = Tone(10000, 2, 330);
  // Ogg pages carry a stream serial number, so it has to be the same from run to run.
  EXPECT_EQ(EncodeOggVorbis(in, 2, 44100), EncodeOggVorbis(in, 2, 44100));
}

TEST(Ogg, RefusesSettingsItCannotEncode) {
  const std::vector<float> in = Tone(100, 2, 330);
  EXPECT_THROW(EncodeOggVorbis(in, 3, 44100), std::invalid_argument);
  EXPECT_THROW(EncodeOggVorbis({0.1f, 0.2f, 0.3f}, 2, 44100), std::invalid_argument);
  EXPECT_THROW(EncodeOggVorbis(in, 2, 44100, 2.0f), std::invalid_argument);
  // No samples still make a valid, empty stream.
  EXPECT_TRUE(Decode(EncodeOggVorbis({}, 1, 44100)).samples.empty());
}

}  // namespace
}  // namespace bp::audio
