// A throw-away content pack in a temporary folder, an engine with physics and render kinds, and
// a small test component kind with fields of every reference sort.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/content_pack.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/render/tilemap.h"

namespace engine::testing {

// The registered fields cover plain values, object and component references, a shared sprite and a
// list. The two fields set by the hook are not registered, so content files cannot fill them.
struct Probe : Component {
  int hp = 1;
  float speed = 0;
  std::string label;
  ObjectRef target;
  Ref<Probe> buddy;
  std::shared_ptr<Sprite> sprite;
  std::vector<ObjectRef> points;
  // Whether `target` was already set when the creation hook ran.
  bool targetAtCreate = false;
  int created = 0;
  void OnCreate() override {
    // A count instead of a flag lets tests tell "never ran" from "ran once" and from "ran twice".
    ++created;
    targetAtCreate = target.Get() != nullptr;
  }
};

inline void RegisterProbe() {
  // SetUp calls this for each test, while the registration outlasts a single engine, so a second
  // call in the same process must do nothing.
  if (KindOf<Probe>().registered) return;
  Register<Probe>("Probe")
      .Field("hp", &Probe::hp)
      .Field("speed", &Probe::speed)
      .Field("label", &Probe::label)
      .Field("target", &Probe::target)
      .Field("buddy", &Probe::buddy)
      .Field("sprite", &Probe::sprite)
      .Field("points", &Probe::points);
}

// Positions in "layers" and "sortingLayers" are the numbers that tests expect, so the empty
// strings must stay as placeholders.
inline const char* kProject = R"({
  "pixelsPerUnit": 16,
  "layers": ["Default", "", "", "", "Water", "", "", "", "Player", "Ground", "Enemy", "", "IgnoreAll",
             "", "Platform"],
  "noCollision": [["IgnoreAll", "*"]],
  "tags": ["Untagged", "Player", "Through", "Water"],
  "sortingLayers": ["Background", "Default", "Ground", "Front"],
  "scenes": ["Main"]
})";

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static std::atomic<int> counter{0};
    // The process id separates test programs running side by side and the counter separates tests
    // within one, as in bp_content_812_0 and bp_content_812_1. Process ids get reused, so a
    // leftover folder is removed first.
    dir = std::filesystem::temp_directory_path() /
          ("bp_content_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EngineSettings s;
    s.loadPrefs = false;
    s.dataDir = (dir / "prefs").string();
    engine = std::make_unique<Engine>(s);
    InstallPhysics(*engine);
    RegisterRenderKinds();
    RegisterProbe();
    log::SetConsole(false);
    // This is only a default: a test may overwrite it, as long as it does so before Open().
    Write("project.json", kProject);
  }
  void TearDown() override {
    // The pack was opened on the engine, so it goes first. The folder is removed last, with an
    // error code so that a failed removal does not throw.
    pack.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    log::SetConsole(true);
  }
  void Write(const std::string& rel, const std::string& text) {
    auto p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next line runs. An existing file is replaced.
    std::ofstream(p, std::ios::binary) << text;
  }
  // An RGBA PNG of w × h pixels (a checker of two colours).
  void WritePng(const std::string& rel, int w, int h) {
    auto p = dir / rel;
    std::filesystem::create_directories(p.parent_path());
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
      // Only red and alpha are set; green and blue stay 0 from the vector, which gives opaque red
      // and opaque black.
      px[i * 4] = static_cast<uint8_t>(i % 2 ? 255 : 0);
      px[i * 4 + 3] = 255;
    }
    // libpng's simplified API needs the struct zeroed and its version set before use.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = w;
    img.height = h;
    img.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows. A failed ASSERT here leaves only this function;
    // the calling test goes on.
    ASSERT_TRUE(png_image_write_to_file(&img, p.string().c_str(), 0, px.data(), 0, nullptr));
  }
  bool Open() {
    // The pack is kept even when opening fails, so Problems() and HasProblem() can still read it.
    // A later success does not clear openError.
    pack = std::make_unique<ContentPack>();
    std::string err;
    bool ok = pack->Open(*engine, dir.string(), &err);
    if (!ok) openError = err;
    return ok;
  }
  // Every problem text so far, one per line (for failure messages).
  std::string Problems() const {
    std::string s;
    if (pack)
      for (auto& p : pack->Problems()) s += p.Text() + "\n";
    return s;
  }
  bool HasProblem(const std::string& part) const {
    if (!pack) return false;
    for (auto& p : pack->Problems())
      if (p.Text().find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<ContentPack> pack;
  std::string openError;
};

inline std::string Base64(const std::string& bytes) {
  static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Three bytes form 24 bits, read as four 6-bit indices: "Man" becomes "TWFu". The uint8_t casts
  // stop bytes above 127 from being sign-extended over their neighbours. Writing i + 2 on the left
  // avoids wrap-around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                 static_cast<uint8_t>(bytes[i + 2]);
    for (int k = 3; k >= 0; --k) out += t[(v >> (6 * k)) & 63];
  }
  // One or two bytes remain and are padded to four characters: "M" gives "TQ==" and "Ma" gives
  // "TWE=".
  if (i < bytes.size()) {
    uint32_t v = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    out += t[(v >> 18) & 63];
    out += t[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? t[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

// Little-endian gids, optionally deflated as zlib (windowBits 15) or gzip (31).
inline std::string PackGids(const std::vector<uint32_t>& gids, int windowBits = 0) {
  std::string raw;
  // Shifting puts the low byte first on any host: gid 258 becomes the bytes 2, 1, 0, 0.
  for (uint32_t g : gids)
    for (int k = 0; k < 4; ++k) raw += static_cast<char>((g >> (8 * k)) & 0xFF);
  if (!windowBits) return raw;
  z_stream zs{};
  deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives an upper limit for the output, so a single deflate call with Z_FINISH can
  // complete.
  std::string out(deflateBound(&zs, raw.size()) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(raw.data());
  zs.avail_in = static_cast<uInt>(raw.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  // avail_out now holds the unused space; cutting it off leaves just the compressed stream.
  out.resize(out.size() - zs.avail_out);
  deflateEnd(&zs);
  return out;
}

}  // namespace engine::testing
