// The oscillators, filters and the sfxr-style effect synthesiser shared by sfxgen and
// musicgen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bp::audio {

enum class Wave { kSquare, kSaw, kSine, kTriangle, kNoise };

// Parses "square", "saw", "sine", "triangle" or "noise".
bool ParseWave(std::string_view name, Wave* out);

// xorshift32: small, fast and the same on every platform.
class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [-1, 1).
  double Signed() { return (Next() >> 8) * (2.0 / 16777216.0) - 1.0; }

 private:
  uint32_t state_;
};

// One band-limited (PolyBLEP) oscillator. Noise is sample-and-hold white noise that takes a
// new value 16 times per period, so its pitch still follows the frequency.
class Oscillator {
 public:
  Oscillator(Wave wave, uint32_t seed) : wave_(wave), rng_(seed), noise_(rng_.Signed()) {}
  // Advances by one sample at `frequency` Hz; `duty` (0..1) shapes the square wave.
  double Next(double frequency, double duty, int sample_rate);
  void Reset() { phase_ = 0.0; }

 private:
  Wave wave_;
  Rng rng_;
  double phase_ = 0.0;
  double noise_phase_ = 0.0;
  double noise_;
};

// Two-pole state-variable low-pass filter; cutoff in Hz, resonance 0..1.
class LowPass {
 public:
  double Process(double in, double cutoff, double resonance, int sample_rate);

 private:
  double low_ = 0.0, band_ = 0.0;
};

// One-pole high-pass filter; cutoff in Hz.
class HighPass {
 public:
  double Process(double in, double cutoff, int sample_rate);

 private:
  double prev_in_ = 0.0, out_ = 0.0;
};

// Parameters of one effect. Times are seconds, frequencies Hz, slides octaves per second.
struct SfxParams {
  Wave wave = Wave::kSquare;
  double attack = 0.0;          // rise to full level
  double sustain = 0.1;         // hold at full level
  double punch = 0.0;           // 0..1 extra level at the start of the sustain, fading out
  double decay = 0.2;           // fall to silence
  double frequency = 440.0;     // start frequency
  double min_frequency = 20.0;  // a falling slide stops the sound below this
  double slide = 0.0;           // pitch change, octaves per second
  double delta_slide = 0.0;     // change of the slide, octaves per second per second
  double vibrato_depth = 0.0;   // semitones
  double vibrato_speed = 0.0;   // Hz
  double duty = 0.5;            // square wave duty 0..1
  double duty_sweep = 0.0;      // change of duty per second
  double arp_multiplier = 1.0;  // frequency is multiplied by this...
  double arp_time = 0.0;        // ...this long after the start (0 = never)
  double repeat = 0.0;          // restart the pitch sweep every this many seconds (0 = never)
  double lowpass = 0.0;         // low-pass cutoff (0 = off)
  double lowpass_sweep = 0.0;   // octaves per second
  double resonance = 0.0;       // 0..1
  double highpass = 0.0;        // high-pass cutoff (0 = off)
  double highpass_sweep = 0.0;  // octaves per second
  double volume = 0.5;          // 0..1
  uint32_t seed = 1;            // noise seed
};

// Parses "key: value" lines ('#' comments). Throws bp::tools::SourceError with file and line.
SfxParams ParseSfx(std::string_view text, const std::string& file);

// Sets one parameter by name; returns false for an unknown key, throws std::invalid_argument
// with a message for a bad or out-of-range value.
bool SetSfxParam(SfxParams* p, const std::string& key, const std::string& value);

// Renders mono samples at `sample_rate`. The same parameters always give the same samples.
std::vector<float> RenderSfx(const SfxParams& p, int sample_rate);

}  // namespace bp::audio
