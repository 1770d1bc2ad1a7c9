/*
 * Checks the sound-effect tool from both ends: the WAV writer, whose bytes are read back with two
 * little-endian helpers, and the synthesiser, from text parameters through rendering down to the
 * bare oscillator. Float samples become 16-bit integers in ToPcm16, and EncodeWav puts a header in
 * front of such integers. Inputs are small enough that the expected sizes, lengths and values can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/text.h"
#include "sfx/synth.h"
#include "sfx/wav.h"

namespace bp::audio {
namespace {

// Each byte passes through uint8_t because plain char may be signed: 0xAC, the second byte of
// 44100 (0xAC44), would otherwise be sign-extended over the higher bits. The top byte is widened
// to 32 bits before its shift so that it cannot run into the sign of an int. The caller keeps at +
// 3 inside the string.
uint32_t Read32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
         static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t Read16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(Wav, HeaderDescribesTheData) {
  struct Case {
    int channels;
    std::vector<int16_t> samples;
  } cases[] = {{1, {0, 1, -1, 32767, -32768}}, {2, {1, 2, 3, 4}}, {1, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channels);
    std::string b = EncodeWav(c.samples, c.channels, 44100);
    // An ASSERT because the reads below index into the string. Five samples give 54 bytes; no
    // samples give the bare 44-byte header.
    ASSERT_EQ(b.size(), 44 + c.samples.size() * 2);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, so a 54-byte file stores 46.
    EXPECT_EQ(Read32(b, 4), b.size() - 8);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Read32(b, 16), 16u);
    EXPECT_EQ(Read16(b, 20), 1u);  // PCM
    EXPECT_EQ(Read16(b, 22), c.channels);
    EXPECT_EQ(Read32(b, 24), 44100u);
    EXPECT_EQ(Read32(b, 28), 44100u * 2 * c.channels);  // byte rate
    EXPECT_EQ(Read16(b, 32), 2 * c.channels);           // block align
    EXPECT_EQ(Read16(b, 34), 16u);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(Read32(b, 40), c.samples.size() * 2);
    for (size_t i = 0; i < c.samples.size(); ++i) {
      EXPECT_EQ(static_cast<int16_t>(Read16(b, 44 + 2 * i)), c.samples[i]);
    }
  }
}

TEST(Wav, RejectsImpossibleLayouts) {
  // Three samples cannot be split into whole stereo frames; the next two calls use channel counts
  // the writer refuses.
  EXPECT_THROW(EncodeWav({1, 2, 3}, 2, 44100), std::invalid_argument);
  EXPECT_THROW(EncodeWav({1}, 0, 44100), std::invalid_argument);
  EXPECT_THROW(EncodeWav({1}, 3, 44100), std::invalid_argument);
}

TEST(Wav, Pcm16ClampsAndSilencesNonFinite) {
  // Both sides scale by 32767, so -1 gives -32767 and not -32768. Infinity becomes 0 and not full
  // scale, so the test for finite values has to come before the clamp.
  std::vector<int16_t> pcm = ToPcm16({0.0f, 1.0f, -1.0f, 2.5f, -7.0f, NAN, INFINITY});
  EXPECT_EQ(pcm, (std::vector<int16_t>{0, 32767, -32767, 32767, -32767, 0, 0}));
}

SfxParams Noise(uint32_t seed) {
  SfxParams p;
  p.wave = Wave::kNoise;
  p.sustain = 0.05;
  p.decay = 0.05;
  p.seed = seed;
  p.lowpass = 3000;
  return p;
}

TEST(Sfx, RenderIsDeterministicAndSeedMatters) {
  EXPECT_EQ(RenderSfx(Noise(7), 44100), RenderSfx(Noise(7), 44100));
  EXPECT_NE(RenderSfx(Noise(7), 44100), RenderSfx(Noise(8), 44100));
}

TEST(Sfx, LengthFollowsTheEnvelopeAndEndsSilent) {
  SfxParams p;
  p.attack = 0.01;
  p.sustain = 0.02;
  p.decay = 0.03;
  p.volume = 1.0;
  std::vector<float> s = RenderSfx(p, 44100);
  // 0.01, 0.02 and 0.03 s at 44100 Hz: 2646 samples in all.
  EXPECT_EQ(s.size(), 441u + 882u + 1323u);
  EXPECT_NEAR(s.front(), 0.0f, 1e-6);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
  float peak = 0;
  for (float v : s) peak = std::max(peak, std::fabs(v));
  EXPECT_GT(peak, 0.5f);
  EXPECT_LE(peak, 1.0f);
}

TEST(Sfx, FallingSlideStopsBelowMinFrequency) {
  SfxParams p;
  p.frequency = 800;
  p.slide = -10;  // ten octaves a second: below 100 Hz after 0.3 s
  p.min_frequency = 100;
  // From 800 to 100 Hz is three octaves, hence 0.3 s. The sustain is much longer, so only the
  // frequency floor can end the sound this early.
  p.sustain = 1.0;
  p.decay = 0.0;
  std::vector<float> s = RenderSfx(p, 44100);
  EXPECT_NEAR(s.size() / 44100.0, 0.3, 0.01);
}

TEST(Sfx, ParsesParametersAndReportsBadLines) {
  SfxParams p = ParseSfx("# jump\nwave: saw\nfrequency: 300 # Hz\nslide: 1.5\nseed: 9\n", "j.sfx");
  EXPECT_EQ(p.wave, Wave::kSaw);
  EXPECT_DOUBLE_EQ(p.frequency, 300);
  EXPECT_DOUBLE_EQ(p.slide, 1.5);
  EXPECT_EQ(p.seed, 9u);
  struct Case {
    const char* text;
    int line;
    const char* part;
  } cases[] = {
      {"wave: square\nloudness: 3\n", 2, "unknown parameter 'loudness'"},
      {"wave: kazoo\n", 1, "wave must be"},
      {"volume: 2\n", 1, "volume must be from 0 to 1"},
      {"frequency: fast\n", 1, "must be a number"},
      {"frequency 300\n", 1, "expected 'key: value'"},
      {"attack: 0\nsustain: 0\ndecay: 0\n", 0, "longer than 0"},
      {"sustain: 10\ndecay: 10\nattack: 1\n", 0, "at most 20 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseSfx(c.text, "bad.sfx");
      ADD_FAILURE() << "no error";
    } catch (const bp::tools::SourceError& e) {
      EXPECT_EQ(e.file(), "bad.sfx");
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.message().find(c.part), std::string::npos) << e.what();
    }
  }
}

TEST(Oscillator, WavesStayInRangeAtEveryPitch) {
  for (Wave w : {Wave::kSquare, Wave::kSaw, Wave::kSine, Wave::kTriangle, Wave::kNoise}) {
    for (double hz : {30.0, 440.0, 9000.0, 40000.0}) {
      Oscillator osc(w, 3);
      double peak = 0, sum = 0;
      // 4410 samples are 0.1 s, a whole number of cycles at each of these pitches (three at 30
      // Hz), so a partial cycle does not shift the mean. 40000 Hz lies above half the sample rate
      // and must stay bounded too.
      for (int i = 0; i < 4410; ++i) {
        double v = osc.Next(hz, 0.5, 44100);
        peak = std::max(peak, std::fabs(v));
        sum += v;
      }
      EXPECT_LE(peak, 1.3) << static_cast<int>(w) << " at " << hz;
      if (w != Wave::kNoise) {
        EXPECT_LT(std::fabs(sum / 4410), 0.1);  // no large DC offset
      }
    }
  }
}

}  // namespace
}  // namespace bp::audio
