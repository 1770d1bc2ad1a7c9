// Parsing and rendering of musicgen scores (the format is described in main.cpp and
// tools/README.md).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "../sfx/synth.h"

namespace bp::music {

inline constexpr int kTicksPerWhole = 1920;  // a quarter note is 480 ticks
inline constexpr int kTicksPerBeat = kTicksPerWhole / 4;

struct Instrument {
  std::string name;
  bp::audio::Wave wave = bp::audio::Wave::kSquare;
  double duty = 0.5;
  double attack = 0.005;  // seconds
  double decay = 0.1;     // seconds, from full level down to the sustain level
  double sustain_level = 0.7;
  double release = 0.08;  // seconds after the note ends
  double gate = 1.0;      // part of the written length that the note is held
  double volume = 0.5;
  double pan = 0.0;            // -1 left .. 1 right (stereo scores)
  double transpose = 0.0;      // semitones
  double vibrato_depth = 0.0;  // semitones
  double vibrato_speed = 5.0;  // Hz
  double vibrato_delay = 0.0;  // seconds into the note
  double slide = 0.0;          // octaves per second from the note start (drums)
  double lowpass = 0.0;        // Hz, 0 = off
  double lowpass_sweep = 0.0;  // octaves per second from the note start
  double resonance = 0.0;
  double highpass = 0.0;  // Hz, 0 = off
  double echo = 0.0;      // send to the echo, 0..1
  uint32_t seed = 1;
  int line = 0;
};

struct Note {
  int64_t start = 0;                // ticks
  int64_t length = 0;               // ticks
  std::vector<double> frequencies;  // one for a note, several for a chord
  double velocity = 1.0;
};

struct Channel {
  std::string name;
  int instrument = 0;
  std::vector<Note> notes;
  int64_t length = 0;  // ticks, rests included
  int line = 0;
};

struct Score {
  double tempo = 120.0;  // beats (quarter notes) per minute
  bool stereo = false;
  double volume = 0.8;
  double echo_delay = 0.75;  // beats
  double echo_feedback = 0.35;
  bool loop = true;  // false: a one-shot (jingle) whose tail is kept at the end
  std::vector<Instrument> instruments;
  std::vector<Channel> channels;
  int64_t loop_length = 0;  // ticks; every channel repeats to fill it
};

// Throws bp::tools::SourceError naming the file and line of the problem.
Score ParseScore(std::string_view text, const std::string& file);

// Frequency in Hz of a note name such as "C4", "D#4", "Bb2" (A4 = 440 Hz); false if malformed.
bool NoteFrequency(std::string_view name, double* hz);

// Number of sample frames of one loop.
int64_t LoopFrames(const Score& score, int sample_rate);

// Renders exactly one loop, interleaved when the score is stereo. Sound that rings past the
// end of the loop (releases, echoes) is folded back onto its start, so the file loops without
// a seam. A score with `loop: no` is rendered once instead, followed by its ringing tail.
std::vector<float> RenderScore(const Score& score, int sample_rate);

}  // namespace bp::music
