// PNG textures (libpng) and Aseprite / TexturePacker sprite sheets.
#include "engine/content/sprite_sheet.h"

#include <png.h>

#include <cstring>

#include "engine/content/detail/loaders.h"

namespace engine {

// Turns PNG files and sprite sheet JSON into Texture and SpriteSheet objects, and finds frames and
// tags in a loaded sheet. LoadSpriteSheet gets the image first, because frame rectangles are
// checked against its size; tags come last, as their ranges are checked against the frames that
// were kept. Without an image or a usable frame the result is nullptr, while a bad frame or tag is
// logged and costs at most that one item. FrameIndex tries the exact name, then the name behind
// the file stem, then a plain number, and gives -1 when all three fail.
int SpriteSheet::FrameIndex(const std::string& name) const {
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i]->name == name) return static_cast<int>(i);
  // "idle_0" in sheet "sprites/hero" names "hero_idle_0".
  std::string stem = path;
  if (size_t slash = stem.rfind('/'); slash != std::string::npos) stem = stem.substr(slash + 1);
  if (size_t dot = stem.rfind('.'); dot != std::string::npos) stem = stem.substr(0, dot);
  std::string prefixed = stem + "_" + name;
  for (size_t i = 0; i < frames.size(); ++i)
    if (frames[i]->name == prefixed) return static_cast<int>(i);
  // Digits count as a position only after both name searches, so a frame really named "3" wins
  // over the frame at index 3. At most 8 digits pass, and 99999999 still fits an int, so stoi
  // cannot throw.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos &&
      name.size() < 9) {
    int i = std::stoi(name);
    if (i < static_cast<int>(frames.size())) return i;
  }
  return -1;
}

// The first tag wins when names repeat. The pointer leads into tags, so adding or removing tags
// can leave it dangling.
const SpriteSheet::Tag* SpriteSheet::FindTag(const std::string& name) const {
  for (auto& t : tags)
    if (t.name == name) return &t;
  return nullptr;
}

namespace content {

std::shared_ptr<Texture> LoadTexture(ContentPack& pack, const std::string& relFile) {
  std::string bytes;
  if (!ReadFile(pack.AbsPath(relFile), bytes)) {
    pack.Log().Error(relFile, "", "cannot read the image");
    return nullptr;
  }
  png_image img;
  // libpng's simplified API needs the struct zeroed and the version set before the first call; on
  // failure it leaves its text in img.message.
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    pack.Log().Error(relFile, "", std::string("not a readable PNG: ") + img.message);
    png_image_free(&img);
    return nullptr;
  }
  // Only the header has been read so far, so the limit applies before the pixel buffer is
  // allocated. At 8192x8192 that buffer takes 4 bytes per pixel, 268435456 bytes in all.
  if (img.width == 0 || img.height == 0 || img.width > 8192 || img.height > 8192) {
    pack.Log().Error(relFile, "",
                     "image size " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                         " is outside 1..8192");
    png_image_free(&img);
    return nullptr;
  }
  // The format has to be set before PNG_IMAGE_SIZE, which derives the byte count from it. Whatever
  // the PNG stores, libpng converts it to 8-bit RGBA.
  img.format = PNG_FORMAT_RGBA;
  auto tex = std::make_shared<Texture>();
  tex->path = relFile;
  tex->width = static_cast<int>(img.width);
  tex->height = static_cast<int>(img.height);
  tex->pixels.resize(PNG_IMAGE_SIZE(img));
  // A row stride of 0 means tightly packed rows, matching the size given to pixels. No background
  // colour is needed because the alpha channel is kept. libpng releases its own state in this
  // call, so the success path has no png_image_free.
  if (!png_image_finish_read(&img, nullptr, tex->pixels.data(), 0, nullptr)) {
    pack.Log().Error(relFile, "", std::string("damaged PNG: ") + img.message);
    png_image_free(&img);
    return nullptr;
  }
  return tex;
}

namespace {

// Takes any JSON number and drops the fraction, so 12.9 becomes 12. On false, out is left as it
// was.
bool ReadInt(const Json& o, const char* key, int& out) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return false;
  out = static_cast<int>(it->get<double>());
  return true;
}

}  // namespace

std::shared_ptr<SpriteSheet> LoadSpriteSheet(ContentPack& pack, const std::string& relFile) {
  const Json* j = pack.ParsedJson(relFile);
  if (!j) return nullptr;
  ProblemLog& log = pack.Log();
  if (!j->is_object() || !j->contains("frames")) {
    log.Error(relFile, "", "a sprite sheet has \"frames\" and \"meta\"");
    return nullptr;
  }
  auto sheet = std::make_shared<SpriteSheet>();
  sheet->path = relFile;
  // The conditional yields a temporary, a copy of "meta" or an empty object, and binding it to the
  // reference keeps it alive to the end of the function. Lookups in meta therefore need no test
  // for a missing "meta".
  const Json& meta =
      j->contains("meta") && (*j)["meta"].is_object() ? (*j)["meta"] : Json::object();
  std::string image;
  if (auto it = meta.find("image"); it != meta.end() && it->is_string())
    image = it->get<std::string>();
  else {
    // Without a named image, the sheet's own name is used: "sprites/hero.json" gives
    // "sprites/hero.png", then "hero.png". The folder is cut off because JoinRelative is handed
    // relFile as the base.
    image = relFile.substr(0, relFile.rfind('.')) + ".png";
    image = image.substr(image.rfind('/') + 1);
  }
  std::string imageFile, why;
  if (!ContentPack::JoinRelative(relFile, image, imageFile, &why)) {
    log.Error(relFile, "/meta/image", why);
    return nullptr;
  }
  if (!pack.FileExists(imageFile, &why)) {
    log.Error(relFile, "/meta/image", why.empty() ? "missing image " + imageFile : why);
    return nullptr;
  }
  sheet->texture = pack.Load<Texture>(imageFile);
  if (!sheet->texture) return nullptr;
  const int tw = sheet->texture->width, th = sheet->texture->height;

  // Frames: an array (Aseprite "Array", TexturePacker "JSON (Array)") or a hash by name.
  std::vector<std::pair<std::string, const Json*>> entries;
  const Json& frames = (*j)["frames"];
  if (frames.is_array()) {
    // The entries point into the parsed document instead of copying each frame, so they are valid
    // only as long as j is.
    for (auto& f : frames)
      entries.push_back({f.is_object() && f.contains("filename") && f["filename"].is_string()
                             ? f["filename"].get<std::string>()
                             : std::string(),
                         &f});
  } else if (frames.is_object()) {
    for (auto it = frames.begin(); it != frames.end(); ++it) entries.push_back({it.key(), &*it});
  } else {
    log.Error(relFile, "/frames", "expected a list or an object of frames");
    return nullptr;
  }
  float ppu = pack.PixelsPerUnit();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Json& f = *entries[i].second;
    std::string place =
        frames.is_array() ? JsonPath("/frames", i) : JsonPath("/frames", entries[i].first);
    auto s = std::make_shared<Sprite>();
    // An unnamed frame is called by its position in the JSON, so the third entry becomes "2" even
    // if an earlier one was skipped.
    s->name = entries[i].first.empty() ? std::to_string(i) : entries[i].first;
    // Aseprite names frames "hero 0.aseprite"; keep the name as written.
    s->texture = sheet->texture;
    s->pixelsPerUnit = ppu;
    const Json* rect = f.is_object() && f.contains("frame") ? &f["frame"] : nullptr;
    if (!rect || !rect->is_object() || !ReadInt(*rect, "x", s->x) || !ReadInt(*rect, "y", s->y) ||
        !ReadInt(*rect, "w", s->w) || !ReadInt(*rect, "h", s->h)) {
      log.Error(relFile, place + "/frame", "expected {\"x\", \"y\", \"w\", \"h\"} in pixels");
      continue;
    }
    // The right and bottom edges may touch the image border: in a 64 pixel wide image, x 48 with w
    // 16 passes and w 17 does not.
    if (s->x < 0 || s->y < 0 || s->w <= 0 || s->h <= 0 || s->x + s->w > tw || s->y + s->h > th) {
      log.Error(relFile, place + "/frame",
                "frame " + std::to_string(s->w) + "x" + std::to_string(s->h) + " at " +
                    std::to_string(s->x) + "," + std::to_string(s->y) + " lies outside the " +
                    std::to_string(tw) + "x" + std::to_string(th) + " image");
      continue;
    }
    if (JsonValue(f, "rotated", false)) {
      log.Error(relFile, place + "/rotated",
                "rotated frames are not supported; export without rotation");
      continue;
    }
    // From here on a bad value is only reported: the frame stays in the sheet with the Sprite's
    // default duration or pivot.
    if (auto d = f.find("duration"); d != f.end()) {
      if (d->is_number() && d->get<double>() > 0)
        s->durationMs = d->get<float>();
      else
        log.Error(relFile, place + "/duration", "expected a positive duration in milliseconds");
    }
    // A sheet pivot with y 0.25, a quarter of the way down, is stored as 0.75; x is unchanged.
    if (auto p = f.find("pivot"); p != f.end()) {
      if (p->is_object() && p->contains("x") && p->contains("y") && p->at("x").is_number() &&
          p->at("y").is_number())
        // Sheets give the pivot from the top-left; sprites keep it from the bottom-left.
        s->pivot = {p->at("x").get<float>(), 1.0f - p->at("y").get<float>()};
      else
        log.Error(relFile, place + "/pivot", "expected {\"x\", \"y\"} in 0..1");
    }
    sheet->frames.push_back(std::move(s));
  }
  if (sheet->frames.empty()) {
    log.Error(relFile, "/frames", "the sheet has no usable frame");
    return nullptr;
  }
  if (auto tags = meta.find("frameTags"); tags != meta.end()) {
    if (!tags->is_array())
      log.Error(relFile, "/meta/frameTags", "expected a list of tags");
    else
      for (size_t i = 0; i < tags->size(); ++i) {
        const Json& t = (*tags)[i];
        std::string place = JsonPath("/meta/frameTags", i);
        SpriteSheet::Tag tag;
        if (!t.is_object() || !t.contains("name") || !t["name"].is_string() ||
            !ReadInt(t, "from", tag.from) || !ReadInt(t, "to", tag.to)) {
          log.Error(relFile, place, "expected {\"name\", \"from\", \"to\"}");
          continue;
        }
        tag.name = t["name"].get<std::string>();
        if (t.contains("direction") && t["direction"].is_string())
          tag.direction = t["direction"].get<std::string>();
        int n = static_cast<int>(sheet->frames.size());
        // Both ends are inclusive: with 4 frames, 0..3 passes and 2..4 is refused. A tag of one
        // frame has from equal to to.
        if (tag.from < 0 || tag.to < tag.from || tag.to >= n) {
          log.Error(relFile, place,
                    "tag \"" + tag.name + "\" spans frames " + std::to_string(tag.from) + ".." +
                        std::to_string(tag.to) + " of " + std::to_string(n));
          continue;
        }
        sheet->tags.push_back(std::move(tag));
      }
  }
  return sheet;
}

}  // namespace content
}  // namespace engine
