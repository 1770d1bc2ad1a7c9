#include "platform/sdl/sdl_world_image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace platform {

Uint32 OutputFormat(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software")
    if (SDL_Window* w = SDL_RenderGetWindow(renderer)) {
      const Uint32 f = SDL_GetWindowPixelFormat(w);
      if (f != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(f) == 4 &&
          !SDL_ISPIXELFORMAT_INDEXED(f))
        return f;
    }
  return SDL_PIXELFORMAT_ARGB8888;
}

namespace {
// True when the OpenGL renderer runs on a rasteriser in the CPU (Mesa's), where every filled
// pixel costs several nanoseconds.
bool GlOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0)
    return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name =
      get && SDL_GL_GetCurrentContext() ? get(0x1F01) : nullptr;  // GL_RENDERER
  const std::string n = name ? reinterpret_cast<const char*>(name) : "";
  return n.find("llvmpipe") != std::string::npos || n.find("softpipe") != std::string::npos;
}
}  // namespace

SdlWorldImage::SdlWorldImage(SDL_Renderer* renderer)
    : renderer_(renderer), format_(OutputFormat(renderer)) {
  // The smooth step fills the whole screen twice more. On a CPU rasteriser that doubles the
  // frame's cost, so there the art image is scaled once, nearest (art pixels then differ by one
  // screen pixel in size at fractional scales). BP_WORLD_SCALE=smooth|once picks either.
  const char* pick = SDL_getenv("BP_WORLD_SCALE");
  oneStep_ = pick ? std::string(pick) == "once" : GlOnTheCpu(renderer);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer, &info) == 0 && std::string(info.name) == "software";
}

SdlWorldImage::~SdlWorldImage() {
  if (art_) SDL_DestroyTexture(art_);
  if (turned_) SDL_DestroyTexture(turned_);
  if (up_) SDL_DestroyTexture(up_);
}

SDL_Texture* SdlWorldImage::Ensure(SDL_Texture*& tex, int& capW, int& capH, int w, int h,
                                   bool smooth) {
  if (tex && capW >= w && capH >= h) return tex;
  if (tex) SDL_DestroyTexture(tex);
  // Grown in steps, so that a smooth zoom does not make a new texture every frame.
  capW = std::max(capW, (w + 63) / 64 * 64);
  capH = std::max(capH, (h + 63) / 64 * 64);
  tex = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, capW, capH);
  if (!tex) {
    capW = capH = 0;
    if (!warned_)
      engine::log::Warning(std::string("render: cannot make the world image: ") + SDL_GetError());
    warned_ = true;
    return nullptr;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
  SDL_SetTextureScaleMode(tex, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return tex;
}

bool SdlWorldImage::Begin(const engine::WorldTarget& t) {
  if (!Ensure(art_, artW_, artH_, t.width, t.height, false)) return false;
  if (SDL_SetRenderTarget(renderer_, art_) != 0) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  return true;
}

void SdlWorldImage::ScaleUp(const engine::RenderFrame& f, int n) {
  const engine::WorldTarget& t = f.target;
  SDL_SetRenderTarget(renderer_, up_);
  const engine::ScreenWave& wave = f.effects.wave;
  if (wave.amplitude == 0) {
    const SDL_Rect src{0, 0, t.width, t.height}, dst{0, 0, t.width * n, t.height * n};
    SDL_RenderCopy(renderer_, source_, &src, &dst);
    return;
  }
  // Each art row slides by the wave at its height on the screen, in whole scaled pixels; the
  // copy is cut to the texture by hand so that every piece keeps its exact scale.
  const int upW = t.width * n;
  rows_.clear();
  for (int y = 0; y < t.height; ++y) {
    const float shift = engine::WaveShift(wave, t.origin.y + (y + 0.5f) * t.scale, f.height);
    const long du = std::lround(shift * n / t.scale);
    const long first = du < 0 ? (-du + n - 1) / n : 0;
    const long last = std::min<long>(t.width, (upW - du) / n);
    if (last <= first) continue;
    const SDL_Rect src{static_cast<int>(first), y, static_cast<int>(last - first), 1};
    const SDL_FRect dst{static_cast<float>(du + first * n), static_cast<float>(y * n),
                        static_cast<float>(src.w * n), static_cast<float>(n)};
    AddRow(rows_, source_, src, dst);
  }
  DrawRows(source_);
}

void SdlWorldImage::WaveOut(const engine::RenderFrame& f) {
  const engine::WorldTarget& t = f.target;
  const float W = static_cast<float>(f.width), H = static_cast<float>(f.height);
  const float angle = std::isfinite(f.effects.angle) ? f.effects.angle * engine::kDeg2Rad : 0;
  // Counter-clockwise on a screen whose y grows downwards.
  const float ca = std::cos(angle), sa = -std::sin(angle);
  const engine::Vec2 off = f.effects.offset;
  int tw = 1, th = 1;
  SDL_QueryTexture(art_, nullptr, nullptr, &tw, &th);
  const SDL_Color white{255, 255, 255, 255};
  auto vertex = [&](float x, float y, float u, float v) {
    const float dx = x - W / 2, dy = y - H / 2;
    return SDL_Vertex{{W / 2 + dx * ca - dy * sa + off.x, H / 2 + dx * sa + dy * ca + off.y},
                      white,
                      {u / tw, v / th}};
  };
  rows_.clear();
  // A CPU rasteriser pays dearly for every thin strip (each ~50 µs at 1280 px wide): the rows
  // slide in bands of about 32 screen pixels there.
  const int band = std::max(1, static_cast<int>(std::lround(32 / t.scale)));
  for (int y = 0; y < t.height; y += band) {
    const int b = std::min(band, t.height - y);
    const float y0 = t.origin.y + y * t.scale, y1 = y0 + b * t.scale;
    const float shift = engine::WaveShift(f.effects.wave, (y0 + y1) / 2, f.height);
    const float x0 = t.origin.x + shift, x1 = x0 + t.width * t.scale;
    const float v0 = static_cast<float>(y), v1 = static_cast<float>(y + b);
    const float u1 = static_cast<float>(t.width);
    const SDL_Vertex q[6] = {vertex(x0, y0, 0, v0), vertex(x1, y0, u1, v0), vertex(x1, y1, u1, v1),
                             vertex(x0, y0, 0, v0), vertex(x1, y1, u1, v1), vertex(x0, y1, 0, v1)};
    rows_.insert(rows_.end(), q, q + 6);
  }
  DrawRows(art_);
}

void SdlWorldImage::AddRow(std::vector<SDL_Vertex>& out, SDL_Texture* tex, const SDL_Rect& s,
                           const SDL_FRect& d) {
  if (software_) {
    // The software renderer copies rectangles far faster than it fills triangles.
    SDL_RenderCopyF(renderer_, tex, &s, &d);
    return;
  }
  int tw = 1, th = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  const float u0 = static_cast<float>(s.x) / tw, u1 = static_cast<float>(s.x + s.w) / tw;
  const float v0 = static_cast<float>(s.y) / th, v1 = static_cast<float>(s.y + s.h) / th;
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex q[6] = {{{d.x, d.y}, white, {u0, v0}},
                           {{d.x + d.w, d.y}, white, {u1, v0}},
                           {{d.x + d.w, d.y + d.h}, white, {u1, v1}},
                           {{d.x, d.y}, white, {u0, v0}},
                           {{d.x + d.w, d.y + d.h}, white, {u1, v1}},
                           {{d.x, d.y + d.h}, white, {u0, v1}}};
  out.insert(out.end(), q, q + 6);
}

void SdlWorldImage::DrawRows(SDL_Texture* tex) {
  // GPU renderers: every row in one geometry call.
  if (!rows_.empty())
    SDL_RenderGeometry(renderer_, tex, rows_.data(), static_cast<int>(rows_.size()), nullptr, 0);
}

void SdlWorldImage::CopyOut(const engine::RenderFrame& f, SDL_Texture* src, int n, float turn) {
  const engine::WorldTarget& t = f.target;
  const float W = static_cast<float>(f.width), H = static_cast<float>(f.height);
  const float ox = t.origin.x + f.effects.offset.x, oy = t.origin.y + f.effects.offset.y;
  const float su = t.scale / n;  // screen pixels per scaled pixel
  const int texW = t.width * n, texH = t.height * n;
  const float angle = turn;
  // The turn is about the screen's centre, and the shake moves the turned image.
  if (!software_) {
    // GPU renderers clip and place to a fraction of a pixel themselves.
    const SDL_Rect s{0, 0, texW, texH};
    const SDL_FRect d{ox, oy, texW * su, texH * su};
    const SDL_FPoint centre{W / 2 - t.origin.x, H / 2 - t.origin.y};
    SDL_RenderCopyExF(renderer_, src, &s, &d, -angle, &centre, SDL_FLIP_NONE);
    return;
  }
  if (angle == 0) {
    // Exactly the screen: the software renderer then scales straight into the window (a
    // destination past the window's edge would go through a temporary image of its size).
    const int sw = std::clamp(static_cast<int>(std::lround(W / su)), 1, texW);
    const int sh = std::clamp(static_cast<int>(std::lround(H / su)), 1, texH);
    const SDL_Rect s{std::clamp(static_cast<int>(std::lround(-ox / su)), 0, texW - sw),
                     std::clamp(static_cast<int>(std::lround(-oy / su)), 0, texH - sh), sw, sh};
    const SDL_Rect d{0, 0, f.width, f.height};
    SDL_RenderCopy(renderer_, src, &s, &d);
    return;
  }
  // The part of the image under the turned screen, with a pixel to spare, turned about the
  // image point at the screen's centre (SDL turns clockwise, the effect counter-clockwise).
  const float a = angle * engine::kDeg2Rad;
  const float c = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
  const float shake = (std::fabs(f.effects.offset.x) + std::fabs(f.effects.offset.y)) / su;
  const float hw = (W * c + H * sn) / 2 / su + n + shake;
  const float hh = (W * sn + H * c) / 2 / su + n + shake;
  const float cx = (W / 2 - t.origin.x) / su, cy = (H / 2 - t.origin.y) / su;
  const int x0 = std::max(0, static_cast<int>(std::floor(cx - hw)));
  const int y0 = std::max(0, static_cast<int>(std::floor(cy - hh)));
  const int x1 = std::min(texW, static_cast<int>(std::ceil(cx + hw)));
  const int y1 = std::min(texH, static_cast<int>(std::ceil(cy + hh)));
  if (x1 <= x0 || y1 <= y0) return;
  const SDL_Rect s{x0, y0, x1 - x0, y1 - y0};
  const SDL_FRect d{W / 2 + f.effects.offset.x - (cx - x0) * su,
                    H / 2 + f.effects.offset.y - (cy - y0) * su, s.w * su, s.h * su};
  const SDL_FPoint centre{(cx - x0) * su, (cy - y0) * su};
  SDL_RenderCopyExF(renderer_, src, &s, &d, -angle, &centre, SDL_FLIP_NONE);
}

void SdlWorldImage::Finish(const engine::RenderFrame& f) {
  const engine::WorldTarget& t = f.target;
  // The whole-number step uses the output's real pixels (a window bigger than the screen size
  // scales the logical screen up).
  float rs = 1, rsy = 1;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderGetScale(renderer_, &rs, &rsy);
  const int n = std::max(1, static_cast<int>(std::floor(t.scale * std::min(rs, rsy) + 1e-3f)));
  source_ = art_;
  float angle = std::isfinite(f.effects.angle) ? f.effects.angle : 0;
  if (software_ && angle != 0 && Ensure(turned_, turnedW_, turnedH_, t.width, t.height, false)) {
    // The software renderer turns a whole screen slowly (tens of milliseconds): it turns the
    // small art image instead, about the point under the screen's centre, in art pixels.
    SDL_SetRenderTarget(renderer_, turned_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect s{0, 0, t.width, t.height};
    const SDL_FRect d{0, 0, static_cast<float>(t.width), static_cast<float>(t.height)};
    const SDL_FPoint centre{t.anchor.x, t.anchor.y};
    SDL_RenderCopyExF(renderer_, art_, &s, &d, -angle, &centre, SDL_FLIP_NONE);
    SDL_SetRenderTarget(renderer_, nullptr);
    source_ = turned_;
    angle = 0;
  }
  SDL_Texture* src = source_;
  int used = 1;
  if (oneStep_ && f.effects.wave.amplitude != 0) {
    // The wave's rows go straight from the art image to the screen.
    WaveOut(f);
    return;
  }
  if (!oneStep_ && Ensure(up_, upW_, upH_, t.width * n, t.height * n, true)) {
    ScaleUp(f, n);
    SDL_SetRenderTarget(renderer_, nullptr);
    src = up_;
    used = n;
  }
  CopyOut(f, src, used, angle);
}

}  // namespace platform
