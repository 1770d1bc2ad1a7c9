// sfxgen: an sfxr-style synthesiser. Reads a parameter file and writes a 16-bit mono WAV at
// 44100 Hz. The same file always gives the same bytes (noise comes from a seeded generator).
//
// Parameter file: one "key: value" a line, '#' starts a comment. Every key is optional:
//   wave: square|saw|sine|triangle|noise      oscillator (default square)
//   attack / sustain / decay: SECONDS         envelope: rise, hold, fall to silence
//   punch: 0..1                               extra level at the start of the hold, fading out
//   frequency: HZ                             start pitch (noise: brightness)
//   min_frequency: HZ                         a falling slide ends the sound below this
//   slide: OCTAVES/S   delta_slide: OCTAVES/S^2     pitch sweep and its acceleration
//   vibrato_depth: SEMITONES  vibrato_speed: HZ
//   duty: 0..1  duty_sweep: PER_SECOND        square wave shape
//   arp_multiplier: X  arp_time: SECONDS      jump in pitch by X after arp_time
//   repeat: SECONDS                           restart the pitch sweep periodically
//   lowpass: HZ  lowpass_sweep: OCTAVES/S  resonance: 0..1      (0 Hz = off)
//   highpass: HZ  highpass_sweep: OCTAVES/S                     (0 Hz = off)
//   volume: 0..1   seed: N
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "../common/text.h"
#include "synth.h"
#include "wav.h"

namespace {

const char kUsage[] =
    "usage: sfxgen [options] PARAMS...\n"
    "Synthesises a 16-bit mono 44100 Hz WAV from each sound parameter file.\n"
    "\n"
    "options:\n"
    "  -o, --out-dir DIR   write <name>.wav into DIR (default: .), name = file name stem\n"
    "  --output FILE       write this file instead (only with one PARAMS file)\n"
    "  --check             only parse the parameter files\n"
    "  -h, --help          show this help\n"
    "\n"
    "The parameters are listed in tools/README.md.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string out_dir = ".";
  std::string output;
  bool check_only = false;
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
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "sfxgen: unknown option or missing value '" << a << "'\n" << kUsage;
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
      bp::audio::SfxParams p = bp::audio::ParseSfx(bp::tools::ReadFileOrThrow(path), path);
      if (check_only) continue;
      std::vector<float> samples = bp::audio::RenderSfx(p, bp::audio::kSampleRate);
      std::string dest = output;
      if (dest.empty()) {
        std::filesystem::create_directories(out_dir);
        dest = (std::filesystem::path(out_dir) / (bp::tools::FileStem(path) + ".wav")).string();
      }
      bp::audio::WriteWav(dest, bp::audio::ToPcm16(samples), 1, bp::audio::kSampleRate);
    } catch (const std::exception& e) {
      std::cerr << "sfxgen: " << e.what() << "\n";
      status = 1;
    }
  }
  return status;
}
