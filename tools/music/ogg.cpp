/*
 * Turns float samples into a complete Ogg Vorbis stream in memory and can write that stream to
 * disk. Samples go in blocks to the Vorbis analysis, the finished packets go to the Ogg stream,
 * and its pages are appended to one string. The three header packets must come before any audio,
 * and a zero-length write must end it. The writing function encodes everything first and only then
 * touches the file.
 */
#include "ogg.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bp::audio {
namespace {

constexpr int kSerial = 0x42505431;  // fixed: byte-identical output for the same input
constexpr long kBlock = 1024;        // frames handed to the encoder at a time

// The libvorbis and libogg state of one encode, released in every case.
struct Encoder {
  vorbis_info info;
  vorbis_comment comment;
  vorbis_dsp_state dsp;
  vorbis_block block;
  ogg_stream_state stream;
  // Set once dsp, block and stream are initialised; until then the destructor must not clear them,
  // as when the encoder refuses the settings.
  bool dspReady = false;
  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  // Clears in reverse order of set-up: block refers to dsp, and dsp refers to info, so info goes
  // last.
  ~Encoder() {
    if (dspReady) {
      ogg_stream_clear(&stream);
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
};

void Append(std::string& out, const ogg_page& page) {
  out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
  out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
}

}  // namespace

std::string EncodeOggVorbis(const std::vector<float>& samples, int channels, int sample_rate,
                            float quality) {
  if (channels < 1 || channels > 2) throw std::invalid_argument("Ogg: 1 or 2 channels");
  if (samples.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument("Ogg: the sample count is not a multiple of the channels");
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(quality >= -0.1f && quality <= 1.0f))
    throw std::invalid_argument("Ogg: quality must be from -0.1 to 1");
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, channels, sample_rate, quality) != 0)
    throw std::runtime_error("Ogg: the Vorbis encoder refused the settings");
  vorbis_comment_add_tag(&e.comment, "ENCODER", "brightpath musicgen");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  ogg_stream_init(&e.stream, kSerial);
  e.dspReady = true;

  std::string out;
  ogg_packet id, comm, code;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comm, &code);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comm);
  ogg_stream_packetin(&e.stream, &code);
  // The headers are flushed, not just paged out, because Vorbis in Ogg requires the first audio
  // packet to start on a fresh page.
  ogg_page page;
  while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);

  const long frames = static_cast<long>(samples.size() / static_cast<size_t>(channels));
  // Moves everything the encoder has ready into out. It runs after each write, since one write may
  // complete no block or several.
  auto drain = [&] {
    ogg_packet packet;
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      // No packet is taken here because the bitrate manager hands the packets out in the loop
      // below.
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        while (ogg_stream_pageout(&e.stream, &page) != 0) Append(out, page);
      }
    }
  };
  for (long at = 0; at < frames; at += kBlock) {
    const long n = std::min(kBlock, frames - at);
    float** buf = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
    // Splits the interleaved samples into one buffer per channel: in stereo, frame 1024 of the
    // right channel is sample 1024 * 2 + 1 = 2049.
    for (long i = 0; i < n; ++i)
      for (int c = 0; c < channels; ++c)
        buf[c][i] = std::clamp(samples[static_cast<size_t>((at + i) * channels + c)], -1.0f, 1.0f);
    vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
    drain();
  }
  // Without this the encoder would keep waiting for more input and hold back the last blocks.
  vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
  drain();
  while (ogg_stream_flush(&e.stream, &page) != 0) Append(out, page);
  return out;
}

void WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels,
                    int sample_rate, float quality) {
  // Encoding comes first, so bad arguments throw before any file is created.
  const std::string data = EncodeOggVorbis(samples, channels, sample_rate, quality);
  const std::string tmp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename, which Windows may refuse for an open
    // file.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(data.data(), static_cast<std::streamsize>(data.size()));
    if (!f) throw std::runtime_error(path + ": cannot write");
  }
  // The temporary file lies in the same folder, so this is a rename within one file system and
  // replaces an existing file at path.
  std::filesystem::rename(tmp, path);
}

}  // namespace bp::audio
