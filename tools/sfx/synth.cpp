/*
 * Reads sound parameters and renders them to samples. ParseSfx passes each line to SetSfxParam,
 * which checks number settings against one table of ranges, and then checks the total length.
 * RenderSfx works out envelope and pitch for each sample and sends the oscillator's output through
 * the low-pass, the high-pass and a soft limiter. The oscillator and filters carry state from one
 * sample to the next, so each sound needs its own instances, called once per sample in order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "../common/text.h"

namespace bp::audio {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Smooths a jump at phase 0 over one sample step dt on either side, which reduces aliasing. The
// correction climbs from 0 to 1 just before the wrap and from -1 back to 0 after it: half a step
// before gives 0.25, half a step after gives -0.25. With dt = 0 neither branch is taken, so
// nothing divides by zero.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

struct Range {
  const char* name;
  double SfxParams::*member;
  double lo, hi;
};

// Limits are inclusive. Names must be lower case, because ParseSfx lowers the keys before the
// lookup. A new setting of type double needs only a row here and its field; wave and seed have
// other types and are handled in SetSfxParam.
constexpr Range kRanges[] = {
    {"attack", &SfxParams::attack, 0.0, 10.0},
    {"sustain", &SfxParams::sustain, 0.0, 10.0},
    {"punch", &SfxParams::punch, 0.0, 1.0},
    {"decay", &SfxParams::decay, 0.0, 10.0},
    {"frequency", &SfxParams::frequency, 1.0, 20000.0},
    {"min_frequency", &SfxParams::min_frequency, 0.0, 20000.0},
    {"slide", &SfxParams::slide, -64.0, 64.0},
    {"delta_slide", &SfxParams::delta_slide, -1000.0, 1000.0},
    {"vibrato_depth", &SfxParams::vibrato_depth, 0.0, 24.0},
    {"vibrato_speed", &SfxParams::vibrato_speed, 0.0, 100.0},
    {"duty", &SfxParams::duty, 0.0, 1.0},
    {"duty_sweep", &SfxParams::duty_sweep, -10.0, 10.0},
    {"arp_multiplier", &SfxParams::arp_multiplier, 0.01, 100.0},
    {"arp_time", &SfxParams::arp_time, 0.0, 10.0},
    {"repeat", &SfxParams::repeat, 0.0, 10.0},
    {"lowpass", &SfxParams::lowpass, 0.0, 22050.0},
    {"lowpass_sweep", &SfxParams::lowpass_sweep, -64.0, 64.0},
    {"resonance", &SfxParams::resonance, 0.0, 1.0},
    {"highpass", &SfxParams::highpass, 0.0, 22050.0},
    {"highpass_sweep", &SfxParams::highpass_sweep, -64.0, 64.0},
    {"volume", &SfxParams::volume, 0.0, 1.0},
};

}  // namespace

// Ignores case, also accepts "sawtooth", and leaves *out alone when the name is unknown.
bool ParseWave(std::string_view name, Wave* out) {
  std::string n = bp::tools::Lower(name);
  if (n == "square") {
    *out = Wave::kSquare;
  } else if (n == "saw" || n == "sawtooth") {
    *out = Wave::kSaw;
  } else if (n == "sine") {
    *out = Wave::kSine;
  } else if (n == "triangle") {
    *out = Wave::kTriangle;
  } else if (n == "noise") {
    *out = Wave::kNoise;
  } else {
    return false;
  }
  return true;
}

double Oscillator::Next(double frequency, double duty, int sample_rate) {
  // Staying below 0.5 keeps the two smoothing zones of PolyBlep apart, and one subtraction is
  // enough to wrap the phase.
  double dt = std::clamp(frequency / sample_rate, 0.0, 0.45);
  double v = 0.0;
  switch (wave_) {
    case Wave::kSquare: {
      double d = std::clamp(duty, 0.02, 0.98);
      // The wave jumps up at phase 0 and down at phase d, hence one correction added and one
      // subtracted. The fmod moves the falling edge to 0: with d = 0.25, phase 0.25 becomes 0.
      v = (phase_ < d ? 1.0 : -1.0) + PolyBlep(phase_, dt) -
          PolyBlep(std::fmod(phase_ + 1.0 - d, 1.0), dt);
      break;
    }
    case Wave::kSaw:
      v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
      break;
    case Wave::kSine:
      v = std::sin(2.0 * kPi * phase_);
      break;
    case Wave::kTriangle:
      // Runs from -1 at phase 0 to 1 at phase 0.5 and back; it has no jump, so it needs no
      // correction.
      v = 1.0 - 4.0 * std::fabs(phase_ - 0.5);
      break;
    case Wave::kNoise:
      // At 440 Hz and 44100 samples per second this adds about 0.16, so a value is held for six or
      // seven samples. The clamp allows one new value per sample at most, reached at 2756.25 Hz.
      noise_phase_ += std::clamp(dt * 16.0, 0.0, 1.0);
      if (noise_phase_ >= 1.0) {
        noise_phase_ -= std::floor(noise_phase_);
        noise_ = rng_.Signed();
      }
      v = noise_;
      break;
  }
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return v;
}

double LowPass::Process(double in, double cutoff, double resonance, int sample_rate) {
  // Trapezoidal state-variable filter: stable for every cutoff below Nyquist.
  double fc = std::clamp(cutoff, 10.0, sample_rate * 0.49);
  // The tangent grows without bound towards half the sample rate, which is why fc is capped at
  // 0.49 of it.
  double g = std::tan(kPi * fc / sample_rate);
  // Damping: 1.414 without resonance gives a flat response, and full resonance leaves 0.114, still
  // above zero so that ringing dies away.
  double k = 1.414 - 1.3 * std::clamp(resonance, 0.0, 1.0);
  double a1 = 1.0 / (1.0 + g * (g + k));
  double a2 = g * a1;
  double a3 = g * a2;
  // Solves for the new band (v1) and low (v2) outputs together, then steps both stored states; the
  // old low_ and band_ must be read before they are replaced.
  double v3 = in - low_;
  double v1 = a1 * band_ + a2 * v3;
  double v2 = low_ + a2 * band_ + a3 * v3;
  band_ = 2.0 * v1 - band_;
  low_ = 2.0 * v2 - low_;
  return v2;
}

double HighPass::Process(double in, double cutoff, int sample_rate) {
  double fc = std::clamp(cutoff, 1.0, sample_rate * 0.49);
  double rc = 1.0 / (2.0 * kPi * fc);
  double dt = 1.0 / sample_rate;
  // Near 1 for low cutoffs; 1000 Hz at 44100 gives about 0.875. A constant input adds no change,
  // so the output shrinks by this factor each sample.
  double a = rc / (rc + dt);
  out_ = a * (out_ + in - prev_in_);
  prev_in_ = in;
  return out_;
}

bool SetSfxParam(SfxParams* p, const std::string& key, const std::string& value) {
  if (key == "wave") {
    if (!ParseWave(value, &p->wave)) {
      throw std::invalid_argument("wave must be square, saw, sine, triangle or noise");
    }
    return true;
  }
  if (key == "seed") {
    int v = 0;
    if (!bp::tools::ParseInt(value, &v) || v < 0) {
      throw std::invalid_argument("seed must be a whole number >= 0");
    }
    p->seed = static_cast<uint32_t>(v);
    return true;
  }
  for (const Range& r : kRanges) {
    if (key != r.name) continue;
    double v = 0.0;
    if (!bp::tools::ParseDouble(value, &v)) {
      throw std::invalid_argument(key + " must be a number, not '" + value + "'");
    }
    if (v < r.lo || v > r.hi) {
      char buf[128];
      std::snprintf(buf, sizeof buf, " must be from %g to %g", r.lo, r.hi);
      throw std::invalid_argument(key + buf);
    }
    p->*(r.member) = v;
    return true;
  }
  return false;
}

// Later lines override earlier ones for the same key. Errors from SetSfxParam know neither file
// nor line, so they are rethrown here with both.
SfxParams ParseSfx(std::string_view text, const std::string& file) {
  SfxParams p;
  std::vector<std::string> lines = bp::tools::SplitLines(text);
  for (size_t i = 0; i < lines.size(); ++i) {
    int line_no = static_cast<int>(i) + 1;
    std::string_view t = bp::tools::Trim(bp::tools::StripComment(lines[i]));
    if (t.empty()) continue;
    size_t colon = t.find(':');
    if (colon == std::string_view::npos) {
      throw bp::tools::SourceError(file, line_no, "expected 'key: value'");
    }
    std::string key = bp::tools::Lower(bp::tools::Trim(t.substr(0, colon)));
    std::string value(bp::tools::Trim(t.substr(colon + 1)));
    try {
      if (!SetSfxParam(&p, key, value)) {
        throw bp::tools::SourceError(file, line_no, "unknown parameter '" + key + "'");
      }
    } catch (const std::invalid_argument& e) {
      throw bp::tools::SourceError(file, line_no, e.what());
    }
  }
  // Can only be checked after the last line. Each part may be up to 10 s, so together they could
  // reach 30 s.
  double total = p.attack + p.sustain + p.decay;
  if (total <= 0.0) {
    throw bp::tools::SourceError(file, 0, "attack + sustain + decay must be longer than 0 s");
  }
  if (total > 20.0) throw bp::tools::SourceError(file, 0, "a sound may last at most 20 s");
  return p;
}

std::vector<float> RenderSfx(const SfxParams& p, int sample_rate) {
  const double sr = sample_rate;
  const size_t a_len = static_cast<size_t>(std::lround(p.attack * sr));
  const size_t s_len = static_cast<size_t>(std::lround(p.sustain * sr));
  const size_t d_len = static_cast<size_t>(std::lround(p.decay * sr));
  const size_t total = a_len + s_len + d_len;
  std::vector<float> out;
  out.reserve(total);
  Oscillator osc(p.wave, p.seed);
  LowPass lp;
  HighPass hp;
  const size_t fade_len = static_cast<size_t>(sr * 0.005);
  size_t fade_left = 0;  // counts down once the slide has fallen below min_frequency
  bool stopping = false;
  for (size_t n = 0; n < total; ++n) {
    double t = n / sr;
    double env;
    // A stage of zero samples is never entered, so none of the divisions by a stage length can be
    // by zero.
    if (n < a_len) {
      env = static_cast<double>(n) / static_cast<double>(a_len);
    } else if (n < a_len + s_len) {
      double x = static_cast<double>(n - a_len) / static_cast<double>(s_len);
      // With punch 0.5 the hold starts at 1.5 and sinks towards 1.
      env = 1.0 + p.punch * (1.0 - x);
    } else {
      double x = static_cast<double>(n - a_len - s_len) / static_cast<double>(d_len);
      env = 1.0 - x;
    }
    // Only the slide and the arpeggio jump restart with `repeat`; vibrato, duty and filter sweeps
    // keep running on t.
    double tp = p.repeat > 0.0 ? std::fmod(t, p.repeat) : t;
    // The slide integrated over time: slide 1 and delta_slide 2 give 1 + 1 = 2 octaves after one
    // second, four times the frequency.
    double octaves = p.slide * tp + 0.5 * p.delta_slide * tp * tp;
    double freq = p.frequency * std::exp2(octaves);
    if (p.arp_time > 0.0 && tp >= p.arp_time) freq *= p.arp_multiplier;
    if (p.vibrato_depth > 0.0 && p.vibrato_speed > 0.0) {
      freq *= std::exp2(p.vibrato_depth / 12.0 * std::sin(2.0 * kPi * p.vibrato_speed * t));
    }
    // Tested before the clamp below, which would hide very low values. Once set, stopping stays
    // set even if a repeat raises the pitch again.
    if (!stopping && freq < p.min_frequency) {
      stopping = true;
      fade_left = fade_len;
    }
    if (stopping) {
      // The fade runs from full level down to 1/fade_len (220 samples at 44100 Hz) to avoid a
      // click, then ends the sound, so the result can be shorter than `total`.
      if (fade_left == 0) break;
      env *= static_cast<double>(fade_left) / static_cast<double>(fade_len);
      --fade_left;
    }
    freq = std::clamp(freq, 1.0, sr * 0.45);
    double duty = p.duty + p.duty_sweep * t;
    double v = osc.Next(freq, duty, sample_rate);
    if (p.lowpass > 0.0) {
      v = lp.Process(v, p.lowpass * std::exp2(p.lowpass_sweep * t), p.resonance, sample_rate);
    }
    if (p.highpass > 0.0) {
      v = hp.Process(v, p.highpass * std::exp2(p.highpass_sweep * t), sample_rate);
    }
    // The tanh rounds off peaks instead of cutting them; dividing by tanh(1.2) maps a level of 1
    // back to 1.
    out.push_back(static_cast<float>(std::tanh(v * env * p.volume * 1.2) / std::tanh(1.2)));
  }
  return out;
}

}  // namespace bp::audio
