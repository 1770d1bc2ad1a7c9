/*
 * Checks the music tool from note names, through score text, to rendered samples. ParseScore turns
 * the text into channels of notes timed in ticks, and RenderScore turns those into floats,
 * interleaved when the score is stereo. Tests of the notation go through Parse, which supplies a
 * common head; tests of the sound write out their own score, because they depend on release, loop,
 * pan or echo settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common/text.h"
#include "music/score.h"

namespace bp::music {
namespace {

constexpr int kQ = kTicksPerBeat;

TEST(Music, NoteNames) {
  // Pitches are equal-tempered from A4 = 440 Hz: C4 is nine semitones lower, 440 * 2^(-9/12) =
  // 261.63. Cb4 keeps the octave number of C4 although it sounds as B3, and a lower-case letter is
  // accepted.
  struct Case {
    const char* name;
    double hz;
  } good[] = {{"A4", 440.0}, {"C4", 261.6256}, {"D#4", 311.1270}, {"Eb4", 311.1270},
              {"A0", 27.5},  {"C#9", 8869.84}, {"Cb4", 246.9417}, {"g2", 97.9989}};
  for (const Case& c : good) {
    double hz = 0;
    ASSERT_TRUE(NoteFrequency(c.name, &hz)) << c.name;
    EXPECT_NEAR(hz, c.hz, 0.01) << c.name;
  }
  // The octave is a single digit, and r is a rest in a score but not a note name.
  for (const char* bad : {"H4", "C", "C10", "C-1", "#4", "C4x", "", "r"}) {
    double hz = 0;
    EXPECT_FALSE(NoteFrequency(bad, &hz)) << bad;
  }
}

const char kHead[] = "tempo: 120\ninstrument i\n  wave: sine\n";

Score Parse(const std::string& body) {
  return ParseScore(kHead + body, "t.score");
}

TEST(Music, LengthsRepeatsPatternsAndChords) {
  Score s = Parse(
      "pattern p\n"
      "  C4:8 D4\n"  // default length carries over inside the pattern
      "channel a i\n"
      "  E4:4. r:8 [G4:16 $p]x2 C4+E4+G4:2+8 A4:8t A4 A4\n");
  ASSERT_EQ(s.channels.size(), 1u);
  const Channel& c = s.channels[0];
  // 1.5 + 0.5 + 2 * (0.25 + 1) + 2.5 + 1 beats.
  EXPECT_EQ(c.length, kQ * 3 / 2 + kQ / 2 + 2 * (kQ / 4 + kQ) + kQ * 5 / 2 + kQ);
  // E4, two rounds of G4 C4 D4, the chord as one note, and the three triplets. The rest takes time
  // but adds no note, so index 1 is the first G4.
  ASSERT_EQ(c.notes.size(), 1u + 2 * 3 + 1 + 3);
  EXPECT_EQ(c.notes[1].start, 2 * kQ);               // after the dotted quarter and the rest
  EXPECT_EQ(c.notes[2].length, kQ / 2);              // pattern's own length
  // One round lasts 1/4 + 1 beats, so the second G4 starts at 2 + 5/4 = 3.25 beats.
  EXPECT_EQ(c.notes[4].start, 2 * kQ + kQ * 5 / 4);  // second repeat
  EXPECT_EQ(c.notes[7].frequencies.size(), 3u);      // chord
  EXPECT_EQ(c.notes[8].length, kQ / 3);              // triplet eighth
}

TEST(Music, NestedRepeatsMayCloseInOneWord) {
  Score s = Parse("channel a i\n  [[C4:8 D4]x2 E4:4]x3\n");
  // The inner pair is one beat, played twice, plus a quarter: 3 beats and 5 notes a round, 9 beats
  // and 15 notes in all.
  EXPECT_EQ(s.channels[0].length, 3 * (2 * kQ + kQ));
  EXPECT_EQ(s.channels[0].notes.size(), 3u * 5u);
}

TEST(Music, ShorterChannelsRepeatToFillTheLoop) {
  Score s = Parse("channel a i\n  C4:1 C4:1\nchannel b i\n  C4:4\n");
  // Two whole notes make 8 beats, which the one-beat channel fills by playing eight times. At 120
  // bpm a beat is half a second, so the loop is 4 s.
  EXPECT_EQ(s.loop_length, 8 * kQ);
  EXPECT_EQ(LoopFrames(s, 44100), 4 * 44100);  // 8 beats at 120 bpm
}

TEST(Music, BrokenScoresNameFileAndLine) {
  struct Case {
    std::string text;
    int line;
    const char* part;
  } cases[] = {
      {"channel a i\n  C4:1 C4:1\nchannel b i\n  C4:4.\n", 6, "does not divide"},
      {"channel a nobody\n  C4\n", 4, "unknown instrument 'nobody'"},
      {"channel a i\n  C4 Q4\n", 5, "bad note 'Q4'"},
      {"channel a i\n  C4:3\n", 5, "bad length '3'"},
      {"channel a i\n  [C4 D4\n", 5, "without a closing"},
      {"channel a i\n  C4 D4]x2\n", 5, "without '['"},
      {"channel a i\n  [C4]y2\n", 5, "']xN'"},
      {"channel a i\n  $nothing\n", 5, "unknown pattern"},
      {"pattern p\n  $p\nchannel a i\n  $p\n", 5, "nest too deep"},
      {"channel a i\n  v:3 C4\n", 5, "velocity"},
      {"channel a i\n", 4, "no notes"},
      {"instrument long\n  release: 10\nchannel a long\n  [[C4:64]x256]x256\n", 0, "too heavy"},
      {"tempo: 1000\n", 4, "tempo must be"},
      {"  C4\n", 4, "expected 'key: value'"},
      {"loudness: 3\n", 4, "unknown setting"},
      {"channel a i\n  [[[[[[[[[[[[[[[[[C4]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2]x2\n", 5,
       "nest too deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const bp::tools::SourceError& e) {
      EXPECT_EQ(e.file(), "t.score");
      EXPECT_EQ(e.line(), c.line) << e.what();
      EXPECT_NE(e.message().find(c.part), std::string::npos) << e.what();
    }
  }
}

TEST(Music, ReleaseAtTheEndWrapsToTheStart) {
  // One bar: silence, then a note at the very end whose release rings past the loop end.
  Score s = ParseScore(
      "tempo: 120\n"
      "instrument i\n  wave: sine\n  release: 0.2\n  volume: 0.5\n"
      "channel a i\n  r:2. A4:4\n",
      "w.score");
  std::vector<float> out = RenderScore(s, 44100);
  // Three beats of rest and one of A4 make 2 s. The 0.2 s release is mixed into the start and must
  // not lengthen the buffer.
  ASSERT_EQ(out.size(), static_cast<size_t>(2 * 44100));
  double head = 0, middle = 0;
  for (int i = 0; i < 2000; ++i) head += std::fabs(out[static_cast<size_t>(i)]);
  // These frames lie after the wrapped release, which ends near frame 8820, and before the note at
  // frame 66150, so they must be exactly zero.
  for (int i = 30000; i < 32000; ++i) middle += std::fabs(out[static_cast<size_t>(i)]);
  EXPECT_GT(head, 50.0);  // the release continues at the start
  EXPECT_EQ(middle, 0.0);
  // And the join is continuous: the last and first samples are close.
  EXPECT_LT(std::fabs(out.back() - out.front()), 0.05f);
}

TEST(Music, OneShotKeepsItsTailAtTheEnd) {
  Score s = ParseScore(
      "tempo: 120\nloop: no\n"
      "instrument i\n  wave: sine\n  release: 0.2\n  volume: 0.5\n"
      "channel a i\n  r:2. A4:4\n",
      "o.score");
  std::vector<float> out = RenderScore(s, 44100);
  // Two seconds of score, then the 0.2 s release (plus a short margin).
  ASSERT_GE(out.size(), static_cast<size_t>(2.2 * 44100));
  ASSERT_LT(out.size(), static_cast<size_t>(2.3 * 44100));
  double head = 0, tail = 0;
  for (int i = 0; i < 2000; ++i) head += std::fabs(out[static_cast<size_t>(i)]);
  // The tail begins where the score ends, at frame 88200; the size check above keeps this index in
  // range.
  for (int i = 0; i < 2000; ++i) tail += std::fabs(out[static_cast<size_t>(2 * 44100 + i)]);
  EXPECT_EQ(head, 0.0);
  EXPECT_GT(tail, 50.0);
  EXPECT_LT(std::fabs(out.back()), 0.01f);
}

TEST(Music, StereoPansAndRenderIsDeterministic) {
  // Noise and echo are the parts most likely to carry state from one render to the next, so they
  // make the comparison of two renders meaningful.
  const char* text =
      "tempo: 120\nstereo: yes\n"
      "instrument l\n  wave: noise\n  pan: -1\n  echo: 0.5\n"
      "channel a l\n  C4:4 r:4\n";
  Score s = ParseScore(text, "s.score");
  std::vector<float> a = RenderScore(s, 44100);
  EXPECT_EQ(a, RenderScore(ParseScore(text, "s.score"), 44100));
  ASSERT_EQ(a.size(), static_cast<size_t>(2 * 44100));  // one second, two channels
  double left = 0, right = 0;
  // Samples alternate left and right. With pan at -1 the right side must stay near zero even when
  // summed over the whole second.
  for (size_t i = 0; i < a.size(); i += 2) {
    left += std::fabs(a[i]);
    right += std::fabs(a[i + 1]);
  }
  EXPECT_GT(left, 100.0);
  EXPECT_LT(right, 1e-3);
}

}  // namespace
}  // namespace bp::music
