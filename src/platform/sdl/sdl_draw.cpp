/*
 * Draws a RenderFrame and a list of interface items through an SDL_Renderer. Draw leads: it
 * uploads textures, clears, runs the camera passes straight to the screen or into a world image,
 * then lays the tint and the interface on top. Uploads, rendered strings and opened fonts are
 * cached; a texture finds its upload through backendSlot, a 1-based index into uploads_ where 0
 * means none. width_ and height_ hold the size of the surface being drawn and must be set before
 * the passes run. The renderer must outlive the drawer, whose destructor still frees textures.
 */
#include "platform/sdl/sdl_draw.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/log.h"
#include "platform/sdl/sdl_world_image.h"

namespace platform {

using engine::DrawCommand;
using engine::Rgba8;

namespace {
// The drawer that answers text measurements. It is null until a drawer with a usable font exists,
// and a newer such drawer takes the place over.
SdlDrawer* measurer = nullptr;

engine::TextMetrics MeasureWithDrawer(const std::string& text, int size, float wrap) {
  return measurer->Measure(text, size, wrap);
}

SDL_FRect ToRect(float x, float y, float w, float h) {
  return {x, y, w, h};
}
}  // namespace

// Call before the renderer is created, since SDL reads the driver and batching hints at that
// moment. The scale quality is read as each texture is made, and the text textures rely on it
// because they set no scale mode of their own. A null or empty driver leaves the choice to SDL.
void SetRenderHints(const char* driver) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Naming a driver switches batching off unless it is asked for explicitly.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (driver && *driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
}

// Prefers a font from the content folder, then two system fonts, and returns "" when there is
// none, which leaves the drawer without text. The extension test is case-sensitive, so "A.TTF" is
// passed over.
std::string FindFont(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!contentDir.empty()) {
    const fs::path dir = fs::path(contentDir) / "fonts";
    if (fs::is_directory(dir, ec)) {
      std::vector<std::string> found;
      for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".ttf" || e.path().extension() == ".otf")
          found.push_back(e.path().string());
      // Directory order is unspecified; sorting makes the same font win on every run and machine.
      std::sort(found.begin(), found.end());
      if (!found.empty()) return found.front();
    }
  }
  for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
    if (fs::exists(p, ec)) return p;
  return "";
}

size_t SdlDrawer::TextKeyHash::operator()(const TextKey& k) const {
  // Mixed in 64 bits: a size_t shift by 40 would be undefined where size_t has 32.
  const uint64_t extra = static_cast<uint64_t>(k.size) * 0x9E3779B97F4A7C15ull ^
                         (static_cast<uint64_t>(k.wrap) << 20) ^
                         (static_cast<uint64_t>(k.align) << 40);
  // The alignment starts at bit 40, so the upper half is folded down or a 32-bit size_t would drop
  // it. Keys that collide still compare as different in the map.
  return std::hash<std::string>()(k.text) ^ static_cast<size_t>(extra ^ (extra >> 32));
}

// An empty fontPath_ is the mark for "no text" throughout the class, so each failed step here
// clears it, and the measuring function is installed only if it survives them all.
SdlDrawer::SdlDrawer(SDL_Renderer* renderer, std::string fontPath)
    : renderer_(renderer), fontPath_(std::move(fontPath)) {
  if (fontPath_.empty()) fontPath_ = FindFont("");
  if (!fontPath_.empty()) {
    if (!TTF_WasInit()) {
      if (TTF_Init() == 0) {
        // Only the drawer that started SDL_ttf shuts it down; when it was already running, someone
        // else owns it.
        ttfOwned_ = true;
      } else {
        engine::log::Warning(std::string("text: SDL_ttf failed to start: ") + TTF_GetError());
        fontPath_.clear();
      }
    }
  }
  if (!fontPath_.empty()) {
    // Probe the font once so that a broken file falls back to the estimate at once.
    if (!Font(24)) fontPath_.clear();
  }
  // The software renderer copies rectangles faster than it rasterises triangles; GPU renderers
  // draw a batch of triangles in one call (BP_NO_QUAD_BATCH=1 turns that off, for comparison).
  batchQuads_ = DriverName() != "software" && !SDL_getenv("BP_NO_QUAD_BATCH");
  if (!fontPath_.empty()) {
    measurer = this;
    engine::SetTextMeasure(&MeasureWithDrawer);
  }
}

SdlDrawer::~SdlDrawer() {
  // A newer drawer may have taken over the measuring, in which case its registration has to stay.
  if (measurer == this) {
    measurer = nullptr;
    engine::SetTextMeasure(nullptr);
  }
  for (auto& u : uploads_) {
    // Texture assets can outlive this drawer. With the slot back at 0 they count as not uploaded,
    // so none keeps an index into a table that is gone.
    if (auto t = u.texture.lock()) t->backendSlot = 0;
    if (u.tex) SDL_DestroyTexture(u.tex);
  }
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
  // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
  for (auto& [s, f] : fonts_) TTF_CloseFont(f);
  if (ttfOwned_) TTF_Quit();
}

std::string SdlDrawer::DriverName() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) != 0) return "?";
  return info.name;
}

// Opens each size once and keeps it until the destructor. Sizes outside 1 to 512 are clamped, so 0
// shares the font of size 1.
TTF_Font* SdlDrawer::Font(int size) {
  if (fontPath_.empty()) return nullptr;
  size = std::clamp(size, 1, 512);
  auto it = fonts_.find(size);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), size);
  if (!f) engine::log::Warning("text: cannot open font " + fontPath_ + ": " + TTF_GetError());
  // A failure is stored as null too, so a size that cannot be opened warns once and not on every
  // draw.
  fonts_[size] = f;
  return f;
}

// Measures by rendering the string through the same cache that drawing uses, so left-aligned text
// with the same size and wrap width is later drawn from this entry. Empty text has no texture and
// reports width 0 with the height of one line; without a font the default metrics come back.
engine::TextMetrics SdlDrawer::Measure(const std::string& text, int fontSize, float wrapWidth) {
  const TextTex* t = Text(text, fontSize, static_cast<int>(wrapWidth), 0);
  TTF_Font* f = Font(fontSize);
  engine::TextMetrics m;
  if (!f) return m;
  m.height = static_cast<float>(TTF_FontHeight(f));
  if (t) {
    m.width = static_cast<float>(t->w);
    m.height = static_cast<float>(t->h);
    const int skip = std::max(1, TTF_FontLineSkip(f));
    // Rounds to the nearest line count, as the texture height is not an exact multiple of the line
    // skip: height 58 with skip 28 gives (58 + 14) / 28 = 2.
    m.lines = std::max(1, (t->h + skip / 2) / skip);
  }
  return m;
}

// Returns the cached texture of a string, rendering it on first use; null for empty text or a
// failed render. The pointer leads into texts_ and stays valid while other strings are added, but
// not once PruneCaches erases the entry, so use it at once and do not store it.
const SdlDrawer::TextTex* SdlDrawer::Text(const std::string& text, int size, int wrapWidth,
                                          int align) {
  if (text.empty()) return nullptr;
  TextKey key{text, size, wrapWidth, align};
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = drawCount_;
    return it->second.tex ? &it->second : nullptr;
  }
  TextTex tt;
  tt.lastUsed = drawCount_;
  if (TTF_Font* f = Font(size)) {
    // The alignment is a setting of the shared font, left over from the last string, so it is set
    // before each render. The numbers come from engine::TextAlign cast to int: Center has to stay
    // 1 and Right 2.
    TTF_SetFontWrappedAlign(f, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_LEFT);
    // Rendered in white so that colour modulation can tint it at draw time; one entry then serves
    // a string in every colour.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                                                    static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), white);
    if (s) {
      tt.tex = SDL_CreateTextureFromSurface(renderer_, s);
      tt.w = s->w;
      tt.h = s->h;
      SDL_FreeSurface(s);
      if (tt.tex) SDL_SetTextureBlendMode(tt.tex, SDL_BLENDMODE_BLEND);
    }
  }
  // A failed render is stored with a null texture as well, so it is not attempted again on each
  // draw while the entry lives.
  auto& slot = texts_[key] = tt;
  return slot.tex ? &slot : nullptr;
}

// Sets the tint of an uploaded texture, skipping SDL calls that would change nothing. u.mod has to
// mirror the texture's real state, so tint uploads only through here; a direct SDL call would make
// a later change look unneeded.
void SdlDrawer::Modulate(Upload& u, Rgba8 c) {
  if (c.r != u.mod.r || c.g != u.mod.g || c.b != u.mod.b)
    SDL_SetTextureColorMod(u.tex, c.r, c.g, c.b);
  if (c.a != u.mod.a) SDL_SetTextureAlphaMod(u.tex, c.a);
  u.mod = c;
}

// Gives each listed texture an SDL copy and a slot. Textures already uploaded are skipped, so the
// list may name one twice. A bad size or too few pixels (a 64 x 64 texture needs 16384 bytes)
// leaves the texture without a slot.
void SdlDrawer::UploadPending(const engine::RenderFrame& frame) {
  for (const auto& tp : frame.uploads) {
    engine::Texture& t = *tp;
    if (TextureOf(&t)) continue;
    const size_t need = static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < need) continue;
    // 32-bit ARGB is what both renderers blend fastest (the software renderer has its own
    // copy loops for it; RGBA bytes would go through the generic, per-channel one).
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, t.width, t.height);
    if (!tex) {
      engine::log::Warning("render: cannot upload texture " + t.path + ": " + SDL_GetError());
      continue;
    }
    converted_.resize(need);
    SDL_ConvertPixels(t.width, t.height, SDL_PIXELFORMAT_RGBA32, t.pixels.data(), t.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, converted_.data(), t.width * 4);
    SDL_UpdateTexture(tex, nullptr, converted_.data(), t.width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
    Upload u{tp, &t, tex};
    if (!freeSlots_.empty()) {
      // Freed slots are reused first. Slots are one higher than the index, so slot 3 is
      // uploads_[2] and 0 stays free to mean "not uploaded".
      t.backendSlot = freeSlots_.back();
      freeSlots_.pop_back();
      uploads_[t.backendSlot - 1] = u;
    } else {
      uploads_.push_back(u);
      t.backendSlot = static_cast<uint32_t>(uploads_.size());
    }
  }
}

void SdlDrawer::PruneCaches() {
  // Textures whose asset is gone, and text not drawn for a few seconds.
  for (size_t i = 0; i < uploads_.size(); ++i) {
    Upload& u = uploads_[i];
    if (!u.tex || !u.texture.expired()) continue;
    SDL_DestroyTexture(u.tex);
    // The entry is emptied but not erased: erasing would shift the later ones and break the slot
    // numbers their textures hold.
    u = Upload{};
    freeSlots_.push_back(static_cast<uint32_t>(i + 1));
  }
  for (auto it = texts_.begin(); it != texts_.end();) {
    // Age counts draws, not time. A string last used at draw 100 is due after draw 400 and goes at
    // the next pruning, draw 480.
    if (drawCount_ - it->second.lastUsed > 300) {
      SDL_DestroyTexture(it->second.tex);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
}

// Draws one quad by the cheapest way that fits: a plain fill without a texture, a straight copy
// when upright, a cut copy or single texels when far larger than the screen, and a rotated copy
// otherwise. A texture that has no upload draws nothing.
void SdlDrawer::DrawQuad(const DrawCommand& c) {
  const SDL_FRect dst = ToRect(c.x, c.y, c.w, c.h);
  if (!c.texture) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  Upload* up = UploadOf(c.texture);
  if (!up) return;
  SDL_Texture* tex = up->tex;
  Modulate(*up, c.color);
  // Source rectangles from content may reach past the texture: only whole ones inside it draw.
  const SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
  // Written as a subtraction because sx + sw could overflow an int. In a texture 64 wide, sx 48
  // with sw 32 fails, since only 16 texels remain.
  if (src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.w > c.texture->width - src.x ||
      src.h > c.texture->height - src.y)
    return;
  if (c.angle == 0 && !c.flipX && !c.flipY) {
    // Cut to the screen first: the software renderer scales through an image of the whole
    // destination, which for a huge sprite (a camera zoomed right in) would not fit in memory.
    const float W = static_cast<float>(width_), H = static_cast<float>(height_);
    if (c.w > 2 * W || c.h > 2 * H) {
      const float x0 = std::max(c.x, 0.0f), y0 = std::max(c.y, 0.0f);
      const float x1 = std::min(c.x + c.w, W), y1 = std::min(c.y + c.h, H);
      if (x1 <= x0 || y1 <= y0 || c.w <= 0 || c.h <= 0) return;
      // Texels per screen unit. With W = 1280, a quad at x = -3050, 6400 wide, showing 64 texels
      // has kx = 0.01: the screen spans texels 30.5 to 43.3, widened to the whole texels 30 to 44.
      const float kx = c.sw / c.w, ky = c.sh / c.h;
      const int sx0 = static_cast<int>(std::floor((x0 - c.x) * kx));
      const int sy0 = static_cast<int>(std::floor((y0 - c.y) * ky));
      const int sx1 = static_cast<int>(std::ceil((x1 - c.x) * kx));
      const int sy1 = static_cast<int>(std::ceil((y1 - c.y) * ky));
      const SDL_Rect csrc{c.sx + sx0, c.sy + sy0, std::max(1, sx1 - sx0), std::max(1, sy1 - sy0)};
      // The destination is worked out again from the widened source, so texels keep their true
      // place and size. In the example above, 14 texels from 30 on land at x = -50, 1400 wide, and
      // cover the screen.
      const float sx = (csrc.x - c.sx) / kx + c.x, sy = (csrc.y - c.sy) / ky + c.y;
      const SDL_FRect cdst{sx, sy, csrc.w / kx, csrc.h / ky};
      if (cdst.w <= 4 * W && cdst.h <= 4 * H) {
        SDL_RenderCopyF(renderer_, tex, &csrc, &cdst);
        return;
      }
      // Each texel is bigger than the screen: fill the few visible ones from the pixels.
      const engine::Texture& t = *c.texture;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      for (int ty = csrc.y; ty < csrc.y + csrc.h && ty < t.height; ++ty)
        for (int tx = csrc.x; tx < csrc.x + csrc.w && tx < t.width; ++tx) {
          // Reads the asset's own pixels, so they must still be held after the upload. Texture
          // modulation does not reach plain fills, so the tint is multiplied in by hand: 200 under
          // a tint of 128 gives 200 * 128 / 255 = 100.
          const uint8_t* p = &t.pixels[(static_cast<size_t>(ty) * t.width + tx) * 4];
          SDL_SetRenderDrawColor(renderer_, static_cast<uint8_t>(p[0] * c.color.r / 255),
                                 static_cast<uint8_t>(p[1] * c.color.g / 255),
                                 static_cast<uint8_t>(p[2] * c.color.b / 255),
                                 static_cast<uint8_t>(p[3] * c.color.a / 255));
          const float px0 = std::max(0.0f, c.x + (tx - c.sx) / kx);
          const float py0 = std::max(0.0f, c.y + (ty - c.sy) / ky);
          // The right edge uses the same formula as the next texel's left edge, so neighbours meet
          // without a gap or an overlap.
          const float px1 = std::min(W, c.x + (tx + 1 - c.sx) / kx);
          const float py1 = std::min(H, c.y + (ty + 1 - c.sy) / ky);
          if (px1 <= px0 || py1 <= py0) continue;
          const SDL_FRect r{px0, py0, px1 - px0, py1 - py0};
          SDL_RenderFillRectF(renderer_, &r);
        }
      return;
    }
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    return;
  }
  // Turned or flipped copies go through a temporary image of the destination size in the
  // software renderer: absurd sizes are not drawn.
  if (c.w * c.h > 64.0f * 1024 * 1024 || !(c.w * c.h >= 0)) return;
  const SDL_FPoint center{c.cx, c.cy};
  const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
  SDL_RenderCopyExF(renderer_, tex, &src, &dst, c.angle, &center,
                    static_cast<SDL_RendererFlip>(flip));
}

// Draws commands begin up to but not including end in one geometry call. The caller guarantees
// that they are all quads on the same uploaded texture; only the first one's texture is looked at.
void SdlDrawer::DrawQuadRun(const engine::RenderFrame& f, size_t begin, size_t end) {
  const engine::Texture& t = *f.commands[begin].texture;
  SDL_Texture* tex = TextureOf(f.commands[begin].texture);
  const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
  runVerts_.clear();
  runIndices_.clear();
  for (size_t i = begin; i < end; ++i) {
    const DrawCommand& c = f.commands[i];
    float u0 = c.sx / tw, u1 = (c.sx + c.sw) / tw, v0 = c.sy / th, v1 = (c.sy + c.sh) / th;
    if (c.flipX) std::swap(u0, u1);
    if (c.flipY) std::swap(v0, v1);
    // The tint travels in the vertices because SDL_RenderGeometry ignores texture modulation.
    // Quads of different colours can therefore share a call, and Modulate's record stays true.
    const SDL_Color col{c.color.r, c.color.g, c.color.b, c.color.a};
    const float px[4] = {c.x, c.x + c.w, c.x + c.w, c.x};
    const float py[4] = {c.y, c.y, c.y + c.h, c.y + c.h};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    // The pivot is given relative to the quad's corner. With y pointing down, a positive angle
    // turns clockwise, as in SDL_RenderCopyExF, so both paths place a quad alike.
    const float ox = c.x + c.cx, oy = c.y + c.cy;
    const float a = c.angle * engine::kDeg2Rad;
    const float ca = c.angle == 0 ? 1 : std::cos(a), sa = c.angle == 0 ? 0 : std::sin(a);
    const int base = static_cast<int>(runVerts_.size());
    for (int k = 0; k < 4; ++k) {
      const float dx = px[k] - ox, dy = py[k] - oy;
      SDL_Vertex v;
      v.position = {ox + dx * ca - dy * sa, oy + dx * sa + dy * ca};
      v.color = col;
      v.tex_coord = {us[k], vs[k]};
      runVerts_.push_back(v);
    }
    // Two triangles share the corners 0 and 2, so a run of 3 quads takes 12 vertices and 18
    // indices.
    for (int k : {0, 1, 2, 0, 2, 3}) runIndices_.push_back(base + k);
  }
  SDL_RenderGeometry(renderer_, tex, runVerts_.data(), static_cast<int>(runVerts_.size()),
                     runIndices_.data(), static_cast<int>(runIndices_.size()));
}

// Draws a string with its top left at x, y, or aligned across a box of width w when inBox is set.
// Wrapping needs a positive width; otherwise the text stays unwrapped.
void SdlDrawer::DrawText(const std::string& text, int size, float x, float y, float w,
                         engine::TextAlign align, bool wrap, Rgba8 color, bool inBox) {
  const int a = static_cast<int>(align);
  const TextTex* t = Text(text, size, wrap && w > 0 ? static_cast<int>(w) : 0, a);
  if (!t) return;
  // Text hangs from the top of its box (the widgets place the box) and aligns across it.
  float tx = x;
  const float ty = y;
  if (inBox) {
    // The texture holds the lines aligned among themselves; this places the block in the box. A
    // block 80 wide in a box 200 wide at x = 10 starts at 70 centred and at 130 on the right.
    if (align == engine::TextAlign::Center) tx = x + (w - t->w) * 0.5f;
    if (align == engine::TextAlign::Right) tx = x + w - t->w;
  }
  // Set on every draw, since the same cached string may have been drawn in another colour just
  // before and the entry keeps no record of it.
  SDL_SetTextureColorMod(t->tex, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(t->tex, color.a);
  // Whole positions keep glyph texels on the pixel grid, where a centred block could otherwise
  // start at a half.
  const SDL_FRect dst{std::round(tx), std::round(ty), static_cast<float>(t->w),
                      static_cast<float>(t->h)};
  SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
}

void SdlDrawer::DrawImage(const engine::DrawItem& it) {
  const Rgba8 c = engine::ToRgba8(it.color);
  if (!it.sprite || !it.sprite->texture) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{it.x, it.y, it.w, it.h};
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  const engine::Sprite& s = *it.sprite;
  Upload* up = UploadOf(s.texture.get());
  if (!up) return;
  SDL_Texture* tex = up->tex;
  Modulate(*up, c);
  const float amount = std::clamp(it.fillAmount, 0.0f, 1.0f);
  using engine::FillMethod;
  if (it.fill == FillMethod::None || it.fill == FillMethod::Horizontal ||
      it.fill == FillMethod::Vertical) {
    float fx = 0, fy = 0, fw = 1, fh = 1;  // visible part, 0..1 of the image (y down)
    if (it.fill == FillMethod::Horizontal) {
      // Source and destination are cut by the same share, so the picture is uncovered and not
      // squeezed. Filled from the end at 0.25, 64 texels across 100 units draw texels 48 to 63 at
      // offset 75, 25 wide.
      fw = amount;
      if (it.fillFromEnd) fx = 1 - amount;
    } else if (it.fill == FillMethod::Vertical) {
      fh = amount;
      // Vertical fills grow from the bottom unless filled from the end (the top).
      if (!it.fillFromEnd) fy = 1 - amount;
    }
    if (fw <= 0 || fh <= 0) return;
    const SDL_Rect src{s.x + static_cast<int>(std::lround(fx * s.w)),
                       s.y + static_cast<int>(std::lround(fy * s.h)),
                       std::max(1, static_cast<int>(std::lround(fw * s.w))),
                       std::max(1, static_cast<int>(std::lround(fh * s.h)))};
    const SDL_FRect dst{it.x + fx * it.w, it.y + fy * it.h, fw * it.w, fh * it.h};
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
    return;
  }
  // Radial fill: a triangle fan from the centre, starting at the top, clockwise (counter-clockwise
  // when filled from the end).
  if (amount <= 0) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (tw <= 0 || th <= 0) return;
  const SDL_Color vc{255, 255, 255, 255};
  auto vert = [&](float ux, float uy) {  // ux, uy in 0..1 of the image, y down
    SDL_Vertex v;
    v.position = {it.x + ux * it.w, it.y + uy * it.h};
    v.color = vc;
    v.tex_coord = {(s.x + ux * s.w) / tw, (s.y + uy * s.h) / th};
    return v;
  };
  auto edge = [&](float angle) {  // point on the unit box's border at an angle from the top
    const float dx = std::sin(angle), dy = -std::cos(angle);
    // Dividing by the larger component pushes the point from the circle out to the box. At 45
    // degrees both are about 0.707, which gives the corner (1, 0); at 0 the result is (0.5, 0),
    // the middle of the top. Sine and cosine are never both 0, so neither is m.
    const float m = std::max(std::fabs(dx), std::fabs(dy));
    return vert(0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m);
  };
  // A full turn takes 64 triangles and a quarter 16; the smallest amount still gets one.
  const int steps = std::max(1, static_cast<int>(std::ceil(amount * 64)));
  const float dir = it.fillFromEnd ? -1.0f : 1.0f;
  std::vector<SDL_Vertex> v;
  v.reserve(static_cast<size_t>(steps) * 3);
  const SDL_Vertex centre = vert(0.5f, 0.5f);
  for (int i = 0; i < steps; ++i) {
    const float a0 = dir * 2 * engine::kPi * amount * i / steps;
    const float a1 = dir * 2 * engine::kPi * amount * (i + 1) / steps;
    v.push_back(centre);
    v.push_back(edge(a0));
    v.push_back(edge(a1));
  }
  SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlDrawer::DrawItem(const engine::DrawItem& it) {
  using K = engine::DrawItem::Kind;
  if (it.kind == K::Rect) {
    const Rgba8 c = engine::ToRgba8(it.color);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{it.x, it.y, it.w, it.h};
    SDL_RenderFillRectF(renderer_, &r);
  } else if (it.kind == K::Image) {
    DrawImage(it);
  } else {
    DrawText(it.text, it.fontSize, it.x, it.y, it.w, it.align, it.wrap, engine::ToRgba8(it.color),
             true);
  }
}

// Builds the frame into a member and draws it; use Draw directly when a frame is already at hand.
void SdlDrawer::DrawScene(const engine::DrawList& ui) {
  engine::BuildRenderFrame(frame_);
  Draw(frame_, ui);
}

// Runs the passes in order. firstCleared says that the caller has already cleared for the first
// pass, and textAfter leaves world text out because the caller draws it later.
void SdlDrawer::DrawPasses(const engine::RenderFrame& f, bool firstCleared, bool textAfter) {
  for (const engine::CameraPass& p : f.passes) {
    if (p.clear && !(firstCleared && &p == &f.passes.front())) {
      const Rgba8 c = engine::ToRgba8(p.clearColor);
      // Without blending, the fill replaces what is there. A rectangle is used because
      // SDL_RenderClear ignores the viewport and would paint over the letterbox bars.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(renderer_, nullptr);
    }
    for (size_t i = p.begin; i < p.end; ++i) {
      const DrawCommand& c = f.commands[i];
      switch (c.kind) {
        case DrawCommand::Kind::Quad:
          // Quads of more than four screen areas go to DrawQuad, which cuts them to the screen.
          if (batchQuads_ && c.texture && TextureOf(c.texture) &&
              c.w * c.h <= 4.0f * width_ * height_) {
            // GPU renderers: a run of quads on one texture becomes one geometry call.
            size_t j = i;
            // Only neighbours join a run, because reordering would change what covers what:
            // textures A A B A take three calls.
            while (j + 1 < p.end && f.commands[j + 1].kind == DrawCommand::Kind::Quad &&
                   f.commands[j + 1].texture == c.texture &&
                   f.commands[j + 1].w * f.commands[j + 1].h <= 4.0f * width_ * height_)
              ++j;
            DrawQuadRun(f, i, j + 1);
            // The loop's own increment then steps to the first command after the run.
            i = j;
          } else {
            DrawQuad(c);
          }
          break;
        case DrawCommand::Kind::Geometry:
          DrawGeometry(f, c);
          break;
        case DrawCommand::Kind::Text:
          if (!textAfter) DrawText(f.texts[c.text], c);
          break;
      }
    }
  }
}

// Draws a list of triangles, three vertices each without indices, copied into a buffer that is
// reused between calls. The box around the vertices is measured on the way for the size test
// below.
void SdlDrawer::DrawGeometry(const engine::RenderFrame& f, const DrawCommand& c) {
  geometry_.resize(c.count);
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (uint32_t k = 0; k < c.count; ++k) {
    const engine::DrawVertex& s = f.vertices[c.first + k];
    x0 = k ? std::min(x0, s.x) : s.x, x1 = k ? std::max(x1, s.x) : s.x;
    y0 = k ? std::min(y0, s.y) : s.y, y1 = k ? std::max(y1, s.y) : s.y;
    geometry_[k].position = {s.x, s.y};
    geometry_[k].color = {s.color.r, s.color.g, s.color.b, s.color.a};
    geometry_[k].tex_coord = {s.u, s.v};
  }
  // The software rasteriser works over the bounding box: absurd spans are not drawn.
  if (!((x1 - x0) * (y1 - y0) <= 64.0f * 1024 * 1024)) return;
  // A textured command whose texture did not upload draws nothing rather than a block.
  SDL_Texture* tex = TextureOf(c.texture);
  if (c.texture && !tex) return;
  SDL_RenderGeometry(renderer_, tex, geometry_.data(), static_cast<int>(c.count), nullptr, 0);
}

void SdlDrawer::DrawText(const std::string& text, const DrawCommand& c) {
  DrawText(text, c.fontSize, c.x, c.y, c.w, engine::TextAlign::Left, false, c.color, false);
}

// Draws a whole frame, back to front: world, world text when an image is used, tint, interface.
// Presenting is left to the caller.
void SdlDrawer::Draw(const engine::RenderFrame& f, const engine::DrawList& ui) {
  ++drawCount_;
  // Pruning comes before the uploads, so the slots it frees can be filled again in the same draw.
  if (drawCount_ % 120 == 0) PruneCaches();
  UploadPending(f);
  // Interface images need their textures too.
  for (const auto& it : ui.Items())
    if (it.sprite && it.sprite->texture && it.sprite->texture->backendSlot == 0) {
      engine::RenderFrame extra;
      // The first missing texture triggers one sweep over all items, which is why the outer loop
      // stops afterwards. Two items sharing a texture list it twice, which UploadPending
      // tolerates.
      for (const auto& item : ui.Items())
        if (item.sprite && item.sprite->texture && item.sprite->texture->backendSlot == 0)
          extra.uploads.push_back(item.sprite->texture);
      UploadPending(extra);
      break;
    }
  // Letterbox bars are black; without bars (a rounding pixel is none) the first camera's clear
  // is the whole clear, and the world image covers the whole screen by itself.
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  float scx = 1, scy = 1;
  SDL_RenderGetScale(renderer_, &scx, &scy);
  SDL_Rect vp;
  SDL_RenderGetViewport(renderer_, &vp);
  // The spare pixel absorbs rounding: a viewport 1365 wide on an output of 1366 gives 1366 < 1366,
  // no bars, while 1080 high on 1200 gives 1081 < 1200, bars.
  const bool bars = std::lround(vp.w * scx) + 1 < ow || std::lround(vp.h * scy) + 1 < oh;
  const bool image = f.target.On();
  const bool firstClears = !bars && !f.passes.empty() && f.passes.front().clear;
  if (!image || bars) {
    // SDL_RenderClear fills the whole output, bars included, so the camera's colour may be used
    // only when there are none. With bars the clear is black and the first pass then fills its
    // viewport itself.
    const Rgba8 bg =
        firstClears && !image ? engine::ToRgba8(f.passes.front().clearColor) : Rgba8{0, 0, 0, 255};
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer_);
  }
  if (image && !world_) world_ = std::make_unique<SdlWorldImage>(renderer_);
  if (image && world_->Begin(f.target)) {
    width_ = f.target.width;
    height_ = f.target.height;
    // The image is a surface of its own that the clear above did not touch, so the first pass has
    // to clear it here.
    DrawPasses(f, false, true);
    world_->Finish(f);
    // Back to the screen's size once the image is finished, because what follows is drawn on the
    // screen.
    width_ = f.width;
    height_ = f.height;
    // World text stays sharp: drawn at the screen's resolution over the scaled image.
    for (const engine::CameraPass& p : f.passes)
      for (size_t i = p.begin; i < p.end; ++i)
        if (f.commands[i].kind == DrawCommand::Kind::Text)
          DrawText(f.texts[f.commands[i].text], f.commands[i]);
  } else if (!image) {
    width_ = f.width;
    height_ = f.height;
    DrawPasses(f, firstClears, false);
  }
  // Laid down before the interface items, so it colours the world and leaves menus and HUD as they
  // are.
  if (f.effects.tint.a > 0) {
    const Rgba8 c = engine::ToRgba8(f.effects.tint);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, nullptr);
  }
  for (const auto& it : ui.Items()) DrawItem(it);
}

// Reads the output as tightly packed RGBA rows, top row first. Call it before presenting, since
// the back buffer's content is undefined afterwards.
bool SdlDrawer::ReadPixels(int& w, int& h, std::vector<uint8_t>& rgba) {
  // The whole output, read without the logical scaling: the viewport SDL hands back is in
  // logical units and may round a pixel short of the rectangle it reads, overrunning `rgba`.
  int lw = 0, lh = 0;
  SDL_RenderGetLogicalSize(renderer_, &lw, &lh);
  w = h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (lw > 0 && lh > 0) {
    SDL_RenderSetLogicalSize(renderer_, 0, 0);
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_RenderSetViewport(renderer_, nullptr);
  }
  rgba.resize(static_cast<size_t>(w) * h * 4);
  const SDL_Rect all{0, 0, w, h};
  const bool ok =
      SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  // The result is already held in ok, so the logical size comes back after a failed read too.
  if (lw > 0 && lh > 0) SDL_RenderSetLogicalSize(renderer_, lw, lh);
  return ok;
}

bool SdlDrawer::SavePng(const std::string& path, std::string* error) {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  if (!ReadPixels(w, h, px)) {
    if (error) *error = std::string("cannot read the drawn image: ") + SDL_GetError();
    return false;
  }
  // The surface only borrows px, so the vector must stay alive and unresized until the surface is
  // freed.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    if (error) *error = SDL_GetError();
    return false;
  }
  const int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  if (rc != 0) {
    if (error) *error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace platform
