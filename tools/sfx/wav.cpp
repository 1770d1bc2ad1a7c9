/*
 * Turns float samples into 16-bit PCM and serialises them as a WAV byte string, built fully in
 * memory before anything reaches disk. WriteWav calls EncodeWav first, so rejected arguments throw
 * before a file is touched. Multi-byte fields go through Put16 and Put32, which emit the low byte
 * first whatever the host byte order.
 */
#include "wav.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "../common/text.h"

namespace bp::audio {
namespace {

void Put16(std::string* out, uint32_t v) {
  out->push_back(static_cast<char>(v & 0xff));
  out->push_back(static_cast<char>((v >> 8) & 0xff));
}

void Put32(std::string* out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}

}  // namespace

std::vector<int16_t> ToPcm16(const std::vector<float>& samples) {
  std::vector<int16_t> out;
  out.reserve(samples.size());
  for (float s : samples) {
    // NaN would pass both clamp comparisons, and lround has no defined result for it. Infinities
    // also become silence here rather than full scale.
    if (!std::isfinite(s)) s = 0.0f;
    float c = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
    // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767, so -32768
    // is never produced.
    out.push_back(static_cast<int16_t>(std::lround(c * 32767.0f)));
  }
  return out;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int channels, int sample_rate) {
  if (channels < 1 || channels > 2) throw std::invalid_argument("WAV: 1 or 2 channels");
  if (sample_rate <= 0) throw std::invalid_argument("WAV: bad sample rate");
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    throw std::invalid_argument("WAV: sample count is not a multiple of the channel count");
  }
  const uint64_t data_bytes = samples.size() * 2;
  // The RIFF size field is 32 bits and holds 36 + data_bytes: 4 for "WAVE", 24 for the "fmt "
  // chunk, 8 for the "data" header.
  if (data_bytes > 0xffffffffULL - 36) throw std::invalid_argument("WAV: too long");
  const uint32_t block_align = static_cast<uint32_t>(channels) * 2;
  std::string out;
  out.reserve(44 + data_bytes);
  out += "RIFF";
  Put32(&out, static_cast<uint32_t>(36 + data_bytes));
  out += "WAVE";
  out += "fmt ";
  Put32(&out, 16);
  Put16(&out, 1);  // PCM
  Put16(&out, static_cast<uint32_t>(channels));
  Put32(&out, static_cast<uint32_t>(sample_rate));
  Put32(&out, static_cast<uint32_t>(sample_rate) * block_align);
  Put16(&out, block_align);
  Put16(&out, 16);
  out += "data";
  Put32(&out, static_cast<uint32_t>(data_bytes));
  for (int16_t s : samples) Put16(&out, static_cast<uint16_t>(s));
  return out;
}

void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels,
              int sample_rate) {
  std::string bytes = EncodeWav(samples, channels, sample_rate);
  std::string tmp = path + ".tmp";
  bp::tools::WriteFileOrThrow(tmp, bytes);
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    // Reusing ec keeps a failed cleanup from throwing in place of the error below.
    std::filesystem::remove(tmp, ec);
    throw std::runtime_error(path + ": cannot write file");
  }
}

}  // namespace bp::audio
