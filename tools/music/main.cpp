// musicgen: a tiny sequencer. Reads a text score and writes one seamless loop as a 16-bit WAV
// at 44100 Hz (mono, or stereo with "stereo: yes"), or with --ogg as Ogg Vorbis.
//
// Score format ('#' at the start of a line or after a space starts a comment, so D#4 is a
// note). Settings and block headers start at column 0; block contents are indented:
//
//   tempo: 132               beats (quarter notes) per minute
//   stereo: yes              (default no)
//   volume: 0.8              master level 0..1
//   echo_delay: 0.75         echo delay in beats;  echo_feedback: 0.35 (0..0.9)
//   loop: no                 a one-shot (a jingle): rendered once with its ringing tail kept
//                            at the end instead of folded onto the start (default yes)
//
//   instrument lead          an instrument; every setting is optional
//     wave: square           square|saw|sine|triangle|noise (the oscillators of sfxgen)
//     duty: 0.25             attack: 0.01  decay: 0.1  sustain_level: 0.6  release: 0.1
//     gate: 0.9              part of each written note length that is held before release
//     volume: 0.4  pan: -0.3  transpose: 12 (semitones)  echo: 0.3 (send to the echo)
//     vibrato_depth: 0.2 (semitones)  vibrato_speed: 5 (Hz)  vibrato_delay: 0.1 (s)
//     slide: -6 (octaves/s, for drums)  lowpass: 2000  lowpass_sweep: -2  resonance: 0.2
//     highpass: 200  seed: 7
//
//   pattern verse            a named phrase, used as $verse in channels and other patterns
//     C5:8 E5 G5 C6:4 r:4
//
//   channel melody lead      a channel playing one instrument
//     $verse [G4:8 A4 B4 r]x2 C5+E5+G5:2
//
// Notes: a letter A-G, optional # or b, an octave 0-9 (A4 = 440 Hz); chords join notes with
// '+'; r is a rest. ':LEN' sets the length and stays in force for the following notes of the
// same block: 1 2 4 8 16 32 64 (a whole note divided by N), with '.' for dotted or 't' for
// triplet, and parts added with '+' (2+8). The default is a quarter. 'v:0.6' sets the velocity
// of the following notes. '[ ... ]xN' repeats (N = 1..256).
//
// The loop lasts as long as the longest channel; a shorter channel repeats to fill it and
// must divide it exactly. Sound that rings past the end of the loop continues at its start,
// so the file can be played in a loop without a seam.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "../common/text.h"
#include "../sfx/wav.h"
#include "ogg.h"
#include "score.h"

namespace {

const char kUsage[] =
    "usage: musicgen [options] SCORE...\n"
    "Renders each text score to a seamlessly looping 16-bit 44100 Hz WAV (or Ogg Vorbis).\n"
    "\n"
    "options:\n"
    "  -o, --out-dir DIR   write <name>.wav into DIR (default: .), name = file name stem\n"
    "  --ogg               write Ogg Vorbis (<name>.ogg) instead of WAV\n"
    "  --output FILE       write this file instead (only with one SCORE)\n"
    "  --check             only parse the scores and print their loop lengths\n"
    "  -h, --help          show this help\n"
    "\n"
    "The score format is described in tools/README.md.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir = ".";
  std::string output;
  bool check_only = false;
  bool ogg = false;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "-h" || a == "--help") {
      std::cout << kUsage;
      return 0;
    } else if ((a == "-o" || a == "--out-dir" || a == "--output") && i + 1 < argc) {
      (a == "--output" ? output : out_dir) = argv[++i];
    } else if (a == "--check") {
      check_only = true;
    } else if (a == "--ogg") {
      ogg = true;
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "musicgen: unknown option or missing value '" << a << "'\n" << kUsage;
      return 2;
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty() || (!output.empty() && inputs.size() != 1)) {
    std::cerr << kUsage;
    return 2;
  }
  int status = 0;
  for (const std::string& path : inputs) {
    try {
      bp::music::Score score = bp::music::ParseScore(bp::tools::ReadFileOrThrow(path), path);
      if (check_only) {
        std::cout << path << ": "
                  << bp::music::LoopFrames(score, bp::audio::kSampleRate) /
                         static_cast<double>(bp::audio::kSampleRate)
                  << " s loop, " << score.channels.size() << " channels\n";
        continue;
      }
      std::vector<float> samples = bp::music::RenderScore(score, bp::audio::kSampleRate);
      std::string dest = output;
      if (dest.empty()) {
        std::filesystem::create_directories(out_dir);
        dest =
            (std::filesystem::path(out_dir) / (bp::tools::FileStem(path) + (ogg ? ".ogg" : ".wav")))
                .string();
      }
      if (ogg)
        bp::audio::WriteOggVorbis(dest, samples, score.stereo ? 2 : 1, bp::audio::kSampleRate);
      else
        bp::audio::WriteWav(dest, bp::audio::ToPcm16(samples), score.stereo ? 2 : 1,
                            bp::audio::kSampleRate);
    } catch (const std::exception& e) {
      std::cerr << "musicgen: " << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}
