#include "engine/render/render_frame.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderers.h"
#include "engine/render/text_renderer.h"
#include "engine/render/tilemap.h"

namespace engine {

// std::round (halves away from zero) without the library call it becomes on the baseline
// instruction set; the frame builder rounds several times per quad. Exact for every float: the
// sum in double cannot round across a whole number.
namespace {
float RoundPx(float v) {
  if (!(std::fabs(v) < 8388608.0f)) return v;  // already whole, or not finite
  const double d = v;
  return d >= 0 ? static_cast<float>(static_cast<int32_t>(d + 0.5))
                : -static_cast<float>(static_cast<int32_t>(0.5 - d));
}
}  // namespace

Rgba8 ToRgba8(Color c) {
  // Most renderers are untinted.
  if (c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1) return {255, 255, 255, 255};
  auto q = [](float v) {
    return static_cast<uint8_t>(RoundPx(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// The lists are emptied together because commands hold indexes into vertices and texts, and passes
// hold ranges of commands; clearing just one would leave the others pointing at wrong entries.
void RenderFrame::Reset() {
  passes.clear();
  commands.clear();
  vertices.clear();
  texts.clear();
  uploads.clear();
  effects = {};
  target = {};
}

namespace {

// World → screen mapping of one camera for this frame.
struct View {
  Vec2 center;
  float ppu = 1;  // screen pixels per world unit
  float halfW = 0, halfH = 0;
  Vec2 screenCenter;
  // World-space box used for culling; it may be larger than what is visible.
  Bounds2 bounds;
  Vec2 ToScreen(Vec2 w) const {
    // World y points up and screen y points down, hence the subtraction. With ppu 100, centre (0,
    // 0) and screen centre (960, 540), world (1, 2) lands on (1060, 340).
    return {screenCenter.x + (w.x - center.x) * ppu, screenCenter.y - (w.y - center.y) * ppu};
  }
};

View MakeView(const Camera& cam, int width, int height, Vec2 offset) {
  View v;
  const Vec3 p = cam.Owner()->Position();
  v.center = {p.x, p.y};
  // A zero or negative size would give an infinite or negative scale, so it is raised to a tiny
  // positive one.
  const float size = cam.orthographicSize > 1e-4f ? cam.orthographicSize : 1e-4f;
  // orthographicSize is half the visible height: size 5 on a 1080-pixel screen gives 108 pixels
  // per unit. Height must not be 0, since the aspect ratio below divides by it.
  v.ppu = static_cast<float>(height) / (2 * size);
  v.halfH = size;
  v.halfW = size * static_cast<float>(width) / static_cast<float>(height);
  v.screenCenter = {width * 0.5f + offset.x, height * 0.5f + offset.y};
  // Culling uses the unshaken view grown by the shake so nothing pops at the edges.
  const float grow = (std::fabs(offset.x) + std::fabs(offset.y)) / v.ppu;
  v.bounds = {{v.center.x - v.halfW - grow, v.center.y - v.halfH - grow},
              {v.center.x + v.halfW + grow, v.center.y + v.halfH + grow}};
  return v;
}

// The view of a camera drawn into the art-resolution image. The main camera sits on the art
// grid, so art pixels land on whole image pixels; other cameras keep their own placement.
View MakeTargetView(const Camera& cam, const Camera* main, const WorldTarget& t) {
  View v;
  const Vec3 p = cam.Owner()->Position();
  const float mainSize = main ? main->orthographicSize : cam.orthographicSize;
  const float size = cam.orthographicSize > 1e-4f ? cam.orthographicSize : 1e-4f;
  // The image scale belongs to the main camera, so another camera is scaled by the ratio of sizes:
  // half the main size shows things twice as large.
  v.ppu = t.pixelsPerUnit * mainSize / size;
  if (&cam == main) {
    v.center = t.snappedCenter;
    v.screenCenter = t.gridCenter;
  } else {
    v.center = {p.x, p.y};
    v.screenCenter = t.anchor;
  }
  // One pixel more around the image, so nothing pops in at its edges.
  v.halfW = (t.width * 0.5f + 1) / v.ppu;
  v.halfH = (t.height * 0.5f + 1) / v.ppu;
  const Vec2 c{p.x, p.y};
  // Bounds are centred on the camera's real position, even for the main camera, whose drawing
  // centre is the snapped one.
  v.bounds = {{c.x - v.halfW, c.y - v.halfH}, {c.x + v.halfW, c.y + v.halfH}};
  return v;
}

// The 2D part of an object's placement: the images of its scaled x and y axes.
struct Placement {
  Vec2 pos;
  float z;         // depth of the pivot
  Vec2 ax, ay;     // world images of the local unit axes (scale included)
  bool mirrored;   // the transform mirrors (negative scale or a half turn about y)
  float lx, ly;    // axis lengths
  float angleDeg;  // angle of the (un-mirrored) x axis, counter-clockwise
};

Placement Place(const SceneObject& o) {
  Placement pl;
  const Vec3 p = o.Position();
  const Quat q = o.Rotation();
  const Vec3 s = o.LossyScale();
  const bool unrotated = q.x == 0 && q.y == 0 && q.z == 0;
  const Vec3 ax = unrotated ? Vec3{s.x, 0, 0} : q * Vec3{s.x, 0, 0};
  const Vec3 ay = unrotated ? Vec3{0, s.y, 0} : q * Vec3{0, s.y, 0};
  pl.pos = {p.x, p.y};
  pl.z = p.z;
  pl.ax = {ax.x, ax.y};
  pl.ay = {ay.x, ay.y};
  pl.mirrored = Cross(pl.ax, pl.ay) < 0;
  Vec2 x = pl.mirrored ? -pl.ax : pl.ax;
  pl.lx = pl.ax.Length();
  pl.ly = pl.ay.Length();
  pl.angleDeg = pl.lx > 0 && x.y != 0 ? std::atan2(x.y, x.x) * kRad2Deg : (x.x < 0 ? 180 : 0);
  return pl;
}

// Clips the segment a–b to a rectangle (Liang–Barsky); false when nothing is left or a point is
// not finite.
bool ClipSegment(Vec2& a, Vec2& b, float x0, float y0, float x1, float y1) {
  // One check covers four numbers, since a NaN or an infinity among them makes the sum non-finite.
  if (!std::isfinite(a.x + a.y + b.x + b.y)) return false;
  const Vec2 d = b - a;
  // The surviving part of the segment is a + d * t for t from t0 to t1. Each rectangle edge either
  // raises t0 or lowers t1.
  float t0 = 0, t1 = 1;
  const float p[4] = {-d.x, d.x, -d.y, d.y};
  const float q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is either wholly outside it, or the edge puts no
    // limit on t. Skipping here also avoids dividing by zero.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const float t = q[i] / p[i];
    // A negative p means the segment enters through this edge, a positive one that it leaves. For
    // x from -10 to 10 clipped to 0..5, entry is at -10 / -20 = 0.5 and exit at 15 / 20 = 0.75.
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Both results are measured from the old start, so it is saved before a is overwritten.
  const Vec2 a0 = a;
  a = a0 + d * t0;
  b = a0 + d * t1;
  return true;
}

struct Builder {
  RenderFrame& f;
  // Textures already queued in this build, so one shared by many sprites is listed for upload
  // once.
  std::unordered_set<Texture*> pendingUploads;
  // Must be set for the current camera before any drawing method runs, as they all map through it.
  View view;
  float clock = 0;
  float surfW = 0, surfH = 0;  // the surface the passes draw on (screen or image)

  void NoteTexture(const std::shared_ptr<Texture>& t) {
    if (t && t->backendSlot == 0 && pendingUploads.insert(t.get()).second) f.uploads.push_back(t);
  }

  void Quad(const Sprite& s, float x, float y, float w, float h, float cx, float cy, float angle,
            bool fx, bool fy, Rgba8 c, int sx, int sy, int sw, int sh) {
    if (angle == 0) {
      // Unrotated quads get whole-pixel edges, so neighbouring tiles share their edge exactly
      // and no seam shows at fractional zooms.
      const float x0 = RoundPx(x), y0 = RoundPx(y);
      const float x1 = RoundPx(x + w), y1 = RoundPx(y + h);
      if (x1 <= x0 || y1 <= y0) return;
      cx += x - x0, cy += y - y0;
      x = x0, y = y0, w = x1 - x0, h = y1 - y0;
    }
    DrawCommand d;
    d.kind = DrawCommand::Kind::Quad;
    d.texture = s.texture.get();
    d.sx = sx, d.sy = sy, d.sw = sw, d.sh = sh;
    d.x = x, d.y = y, d.w = w, d.h = h;
    d.cx = cx, d.cy = cy, d.angle = angle;
    d.flipX = fx, d.flipY = fy;
    d.color = c;
    f.commands.push_back(d);
    NoteTexture(s.texture);
  }

  // A sprite once, at the placement's pivot, with flips and rotation.
  void Sprite1(const Sprite& s, const Placement& pl, bool flipX, bool flipY, Rgba8 c) {
    const float ppuArt = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 16;
    // Texels divided by texels per unit give world units, then scale and camera zoom give pixels:
    // 32 / 16 * 1 * 100 = 200.
    const float w = s.w / ppuArt * pl.lx * view.ppu;
    const float h = s.h / ppuArt * pl.ly * view.ppu;
    if (w <= 0 || h <= 0) return;
    // Two mirrorings cancel, so the sprite is flipped when exactly one of the renderer flag and
    // the transform asks for it.
    const bool fx = flipX != pl.mirrored;
    // Flipping the image moves the pivot to the other side: a pivot at 0.25 of a 40-pixel width
    // lies at 10, or at 30 when flipped.
    const float cx = (fx ? 1 - s.pivot.x : s.pivot.x) * w;
    // The pivot is measured from the sprite's bottom but cy from the quad's top, so the unflipped
    // case is the one that uses 1 - pivot.
    const float cy = (flipY ? s.pivot.y : 1 - s.pivot.y) * h;
    const Vec2 p = view.ToScreen(pl.pos);
    // The angle is negated because it was measured counter-clockwise with y up, and screen y runs
    // down.
    Quad(s, p.x - cx, p.y - cy, w, h, cx, cy, -pl.angleDeg, fx, flipY, c, s.x, s.y, s.w, s.h);
  }

  // A sprite repeated over a world rectangle (axis-aligned), shifted by a texture offset in
  // fractions of the sprite; pieces outside the view are skipped.
  void Tiled(const Sprite& s, Bounds2 rect, Vec2 tile, Vec2 offset, Rgba8 c) {
    if (tile.x <= 1e-5f || tile.y <= 1e-5f || s.w <= 0 || s.h <= 0) return;
    const float ox = offset.x - std::floor(offset.x);
    const float oy = offset.y - std::floor(offset.y);
    Bounds2 vis{{std::max(rect.min.x, view.bounds.min.x), std::max(rect.min.y, view.bounds.min.y)},
                {std::min(rect.max.x, view.bounds.max.x), std::min(rect.max.y, view.bounds.max.y)}};
    if (vis.min.x >= vis.max.x || vis.min.y >= vis.max.y) return;
    // A pattern finer than a few pixels per repeat would only cost time: drawn as one piece.
    constexpr float kMaxPieces = 16384;
    if ((vis.max.x - vis.min.x) / tile.x * ((vis.max.y - vis.min.y) / tile.y) > kMaxPieces) {
      const Vec2 p0 = view.ToScreen({vis.min.x, vis.max.y}),
                 p1 = view.ToScreen({vis.max.x, vis.min.y});
      Quad(s, p0.x, p0.y, p1.x - p0.x, p1.y - p0.y, 0, 0, 0, false, false, c, s.x, s.y, s.w, s.h);
      return;
    }
    const float startX = rect.min.x - ox * tile.x;
    const float startY = rect.min.y - oy * tile.y;
    const int i0 = static_cast<int>(std::floor((vis.min.x - startX) / tile.x));
    const int j0 = static_cast<int>(std::floor((vis.min.y - startY) / tile.y));
    for (int j = j0;; ++j) {
      const float tb = startY + j * tile.y;
      if (tb >= vis.max.y) break;
      const float b = std::max(tb, rect.min.y), t = std::min(tb + tile.y, rect.max.y);
      if (t <= b) continue;
      // Texture rows count from the top of the sprite.
      const int srcTop = s.y + static_cast<int>(RoundPx((1 - (t - tb) / tile.y) * s.h));
      const int srcBot = s.y + static_cast<int>(RoundPx((1 - (b - tb) / tile.y) * s.h));
      for (int i = i0;; ++i) {
        const float tl = startX + i * tile.x;
        if (tl >= vis.max.x) break;
        const float l = std::max(tl, rect.min.x), r = std::min(tl + tile.x, rect.max.x);
        if (r <= l) continue;
        const int srcL = s.x + static_cast<int>(RoundPx((l - tl) / tile.x * s.w));
        const int srcR = s.x + static_cast<int>(RoundPx((r - tl) / tile.x * s.w));
        if (srcR <= srcL || srcBot <= srcTop) continue;
        const Vec2 p0 = view.ToScreen({l, t});
        const Vec2 p1 = view.ToScreen({r, b});
        Quad(s, p0.x, p0.y, p1.x - p0.x, p1.y - p0.y, 0, 0, 0, false, false, c, srcL, srcTop,
             srcR - srcL, srcBot - srcTop);
      }
    }
  }

  void SpriteRenderer1(const SpriteRenderer& r, const Placement& pl) {
    if (!r.sprite) return;
    const Sprite& s = *r.sprite;
    const Rgba8 c = ToRgba8(r.color * r.material.color);
    const Vec2 off = r.material.textureOffset;
    // Flips and rotation apply on this path only; the path below repeats the sprite over an
    // axis-aligned rectangle.
    if (!r.tiled && off.x == 0 && off.y == 0) {
      Sprite1(s, pl, r.flipX, r.flipY, c);
      return;
    }
    const float ppuArt = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 16;
    const Vec2 spriteSize{s.w / ppuArt * pl.lx, s.h / ppuArt * pl.ly};
    // A renderer that is not tiled but has a texture offset keeps its normal size, and the image
    // scrolls inside it.
    const Vec2 area = r.tiled ? Vec2{r.size.x * pl.lx, r.size.y * pl.ly} : spriteSize;
    // A scale of zero or less would make the repeat size infinite or negative, so it counts as 1.
    // A scale of 2 halves the repeat and fits twice as many.
    const Vec2 scale{r.material.textureScale.x > 0 ? r.material.textureScale.x : 1,
                     r.material.textureScale.y > 0 ? r.material.textureScale.y : 1};
    // The pivot splits the area around the object's position: pivot 0.5 centres it, pivot 0 puts
    // the position at the left or bottom edge.
    Bounds2 rect{{pl.pos.x - s.pivot.x * area.x, pl.pos.y - s.pivot.y * area.y},
                 {pl.pos.x + (1 - s.pivot.x) * area.x, pl.pos.y + (1 - s.pivot.y) * area.y}};
    Tiled(s, rect, {spriteSize.x / scale.x, spriteSize.y / scale.y}, off, c);
  }

  void Tilemap1(const TilemapRenderer& tm) {
    const SceneObject& o = *tm.Owner();
    const Placement pl = Place(o);
    // View corners in the map's own space; tile maps are placed without rotation.
    Vec3 a = o.InverseTransformPoint({view.bounds.min.x, view.bounds.min.y, 0});
    Vec3 b = o.InverseTransformPoint({view.bounds.max.x, view.bounds.max.y, 0});
    int x0, y0, x1, y1;
    // The converted corners can swap order under a negative scale, so minimum and maximum are
    // taken again before asking for the cell range.
    if (!tm.CellRange({std::min(a.x, b.x), std::min(a.y, b.y)},
                      {std::max(a.x, b.x), std::max(a.y, b.y)}, x0, y0, x1, y1))
      return;
    const Rgba8 c = ToRgba8(tm.color * tm.material.color);
    const float cw = tm.cellSize.x * pl.lx * view.ppu, ch = tm.cellSize.y * pl.ly * view.ppu;
    const int K = TilemapRenderer::kChunkSize;
    // Visits only chunks that meet the visible cells, clipping the cell range to each. If K were
    // 16, cells 10 to 40 would touch chunks 0 to 2, with 10..15, 16..31 and 32..40 in them. The
    // division needs indexes of 0 or more, since it rounds toward zero.
    for (int cy = y0 / K; cy <= y1 / K; ++cy) {
      for (int cx = x0 / K; cx <= x1 / K; ++cx) {
        if (tm.ChunkTileCount(cx, cy) == 0) continue;
        const int ya = std::max(y0, cy * K), yb = std::min(y1, cy * K + K - 1);
        const int xa = std::max(x0, cx * K), xb = std::min(x1, cx * K + K - 1);
        for (int y = ya; y <= yb; ++y) {
          for (int x = xa; x <= xb; ++x) {
            const TilemapRenderer::Cell cell = tm.GetCell(x, y);
            if (cell.sprite < 0) continue;
            // The clock is passed in so that the sprite shown for a cell can depend on time.
            const Sprite* s = tm.SpriteAt(cell.sprite, clock);
            if (!s || !s->texture) continue;
            const Vec2 lo = tm.CellOrigin(x, y);
            // The cell origin is its lower corner, while Quad starts at the top left, so one cell
            // height is added before mapping.
            const Vec3 topLeft = o.TransformPoint({lo.x, lo.y + tm.cellSize.y, 0});
            const Vec2 p = view.ToScreen({topLeft.x, topLeft.y});
            bool fx = cell.flip & kTileFlipX, fy = cell.flip & kTileFlipY;
            float angle = 0;
            if (cell.flip & kTileFlipDiagonal) {
              // Transpose, then the x/y flips: a quarter turn after swapped flips.
              angle = 90;
              // Temporaries are needed because each new flag reads the other old one. With the
              // diagonal bit alone, fx stays false and fy becomes true: in pixels around the
              // centre (x, y) goes to (x, -y), and a clockwise quarter turn takes it to (y, x),
              // the transpose.
              const bool nfx = fy, nfy = !fx;
              fx = nfx;
              fy = nfy;
            }
            Quad(*s, p.x, p.y, cw, ch, cw * 0.5f, ch * 0.5f, angle, fx, fy, c, s->x, s->y, s->w,
                 s->h);
          }
        }
      }
    }
  }

  void Line1(const LineRenderer& lr) {
    const int n = lr.PositionCount();
    if (n < 2) return;
    const uint32_t first = static_cast<uint32_t>(f.vertices.size());
    const Color mc = lr.material.color;
    // A texture stretches over each segment, or repeats every (its aspect × the width) units
    // along the line when tiled.
    const Sprite* tex = lr.texture && lr.texture->texture && lr.texture->texture->width > 0 &&
                                lr.texture->texture->height > 0 && lr.texture->h > 0
                            ? lr.texture.get()
                            : nullptr;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (tex) {
      const float tw = static_cast<float>(tex->texture->width);
      const float th = static_cast<float>(tex->texture->height);
      u0 = tex->x / tw, u1 = (tex->x + tex->w) / tw;
      v0 = tex->y / th, v1 = (tex->y + tex->h) / th;
      NoteTexture(lr.texture->texture);
    }
    auto lerp = [&](float t) {
      Color c{lr.startColor.r + (lr.endColor.r - lr.startColor.r) * t,
              lr.startColor.g + (lr.endColor.g - lr.startColor.g) * t,
              lr.startColor.b + (lr.endColor.b - lr.startColor.b) * t,
              lr.startColor.a + (lr.endColor.a - lr.startColor.a) * t};
      return ToRgba8(c * mc);
    };
    auto quad = [&](Vec2 a, Vec2 b, Vec2 nrm, float w0, float w1, Rgba8 c0, Rgba8 c1, float ua,
                    float ub) {
      const DrawVertex v[4] = {{a.x + nrm.x * w0, a.y + nrm.y * w0, ua, v0, c0},
                               {a.x - nrm.x * w0, a.y - nrm.y * w0, ua, v1, c0},
                               {b.x + nrm.x * w1, b.y + nrm.y * w1, ub, v0, c1},
                               {b.x - nrm.x * w1, b.y - nrm.y * w1, ub, v1, c1}};
      for (int k : {0, 1, 2, 2, 1, 3}) f.vertices.push_back(v[k]);
    };
    constexpr int kMaxRepeatsPerSegment = 256;
    for (int i = 0; i + 1 < n; ++i) {
      const float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
      Vec2 a = view.ToScreen(lr.WorldPoint(i)), b = view.ToScreen(lr.WorldPoint(i + 1));
      // Far-off points (a rope to a removed target) are clipped to a margin around the screen;
      // the backend would otherwise rasterise the whole span.
      if (!ClipSegment(a, b, -surfW, -surfH, 2.0f * surfW, 2.0f * surfH)) continue;
      const Vec2 d = (b - a).Normalized();
      if (d.SqrLength() == 0) continue;
      const Vec2 nrm{-d.y, d.x};
      const float maxHalf = 2.0f * std::max(surfW, surfH);
      const float w0 = std::clamp(
          (lr.startWidth + (lr.endWidth - lr.startWidth) * t0) * view.ppu * 0.5f, 0.0f, maxHalf);
      const float w1 = std::clamp(
          (lr.startWidth + (lr.endWidth - lr.startWidth) * t1) * view.ppu * 0.5f, 0.0f, maxHalf);
      const Rgba8 c0 = lerp(t0), c1 = lerp(t1);
      const float repeatPx = tex && lr.tiled ? (w0 + w1) * static_cast<float>(tex->w) / tex->h : 0;
      const float len = (b - a).Length();
      if (repeatPx <= 0.5f || len / repeatPx > kMaxRepeatsPerSegment) {
        quad(a, b, nrm, w0, w1, c0, c1, u0, u1);
        continue;
      }
      for (float at = 0; at < len; at += repeatPx) {
        const float bt = std::min(len, at + repeatPx);
        const float ka = at / len, kb = bt / len;
        auto mix = [](Rgba8 x, Rgba8 y, float k) {
          auto m = [k](uint8_t p, uint8_t q) {
            return static_cast<uint8_t>(RoundPx(p + (q - p) * k));
          };
          return Rgba8{m(x.r, y.r), m(x.g, y.g), m(x.b, y.b), m(x.a, y.a)};
        };
        quad(a + (b - a) * ka, a + (b - a) * kb, nrm, w0 + (w1 - w0) * ka, w0 + (w1 - w0) * kb,
             mix(c0, c1, ka), mix(c0, c1, kb), u0, u0 + (u1 - u0) * (bt - at) / repeatPx);
      }
    }
    DrawCommand d;
    d.kind = DrawCommand::Kind::Geometry;
    d.texture = tex ? tex->texture.get() : nullptr;
    d.first = first;
    d.count = static_cast<uint32_t>(f.vertices.size()) - first;
    if (d.count) f.commands.push_back(d);
  }

  void Particles1(const ParticleSystem& ps) {
    // Particles simulated in local space store positions relative to the object, so its position
    // is added at draw time and they follow it; its rotation and scale are not applied.
    const Vec3 base = ps.simulateInWorldSpace ? Vec3{} : ps.Owner()->Position();
    for (const Particle& p : ps.Particles()) {
      const float t = std::min(1.0f, p.age / p.lifetime);
      const Color sc = ps.startColor, ec = ps.endColor;
      const Color c{sc.r + (ec.r - sc.r) * t, sc.g + (ec.g - sc.g) * t, sc.b + (ec.b - sc.b) * t,
                    sc.a + (ec.a - sc.a) * t};
      const Rgba8 rc = ToRgba8(c * ps.material.color);
      const Vec2 sp = view.ToScreen({base.x + p.position.x, base.y + p.position.y});
      // Size is the full side of a square, centred on the particle by the half offsets below.
      const float px = p.size * view.ppu;
      if (ps.sprite) {
        const Sprite& s = *ps.sprite;
        // Sprite particles go through Quad and get whole-pixel edges, whereas the plain squares
        // below keep their fractional position.
        Quad(s, sp.x - px * 0.5f, sp.y - px * 0.5f, px, px, px * 0.5f, px * 0.5f, 0, false, false,
             rc, s.x, s.y, s.w, s.h);
      } else {
        DrawCommand d;
        d.x = sp.x - px * 0.5f, d.y = sp.y - px * 0.5f, d.w = px, d.h = px;
        d.color = rc;
        f.commands.push_back(d);
      }
    }
  }

  void Text1(const TextRenderer& tr) {
    if (tr.text.empty()) return;
    const float scale = static_cast<float>(f.height) / 720.0f;
    const int size = std::max(1, static_cast<int>(RoundPx(tr.fontSize * scale)));
    const TextMetrics m = MeasureText(tr.text, size, 0);
    const Vec3 p = tr.Owner()->Position();
    Vec2 sp = view.ToScreen({p.x, p.y});
    // Text stays at the screen's resolution, drawn over the scaled world image.
    if (f.target.On()) sp = f.target.ToScreen(sp) + f.effects.offset;
    DrawCommand d;
    d.kind = DrawCommand::Kind::Text;
    d.x = sp.x - tr.anchor.x * m.width;
    d.y = sp.y - (1 - tr.anchor.y) * m.height;
    d.w = m.width, d.h = m.height;
    d.color = ToRgba8(tr.color * tr.material.color);
    d.fontSize = size;
    d.text = static_cast<uint32_t>(f.texts.size());
    f.texts.push_back(tr.text);
    f.commands.push_back(d);
  }
};

// A conservative world box of a sprite renderer at its placement (false without a sprite).
bool SpriteBounds(const SpriteRenderer& sr, const Placement& pl, Bounds2& out) {
  {
    if (!sr.sprite) return false;
    const Sprite& s = *sr.sprite;
    const float ppuArt = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 16;
    Vec2 size{s.w / ppuArt * pl.lx, s.h / ppuArt * pl.ly};
    if (sr.tiled) size = {sr.size.x * pl.lx, sr.size.y * pl.ly};
    // Takes the longer side of the pivot on each axis, so the radius reaches the farthest corner
    // and the box holds at any rotation. A 4 by 3 sprite with a central pivot gives 2 and 1.5, so
    // the radius is 2.5.
    const float ex = std::max(s.pivot.x, 1 - s.pivot.x) * size.x;
    const float ey = std::max(s.pivot.y, 1 - s.pivot.y) * size.y;
    const float rad = std::sqrt(ex * ex + ey * ey);
    out = {{pl.pos.x - rad, pl.pos.y - rad}, {pl.pos.x + rad, pl.pos.y + rad}};
    return true;
  }
}

const SpriteRenderer* AsSprite(const Renderer& r) {
  return r.RendererType() == Renderer::Type::Sprite ? static_cast<const SpriteRenderer*>(&r)
                                                    : nullptr;
}

// World boxes of the other renderer kinds (false when they draw nothing).
bool TilemapBounds(const TilemapRenderer& tm, Bounds2& out) {
  if (tm.Width() == 0 || tm.Height() == 0) return false;
  const SceneObject& o = *tm.Owner();
  const Vec2 lo = tm.origin;
  const Vec2 hi{lo.x + tm.Width() * tm.cellSize.x, lo.y + tm.Height() * tm.cellSize.y};
  const Vec3 a = o.TransformPoint({lo.x, lo.y, 0}), b = o.TransformPoint({hi.x, hi.y, 0});
  out = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  return true;
}

bool LineBounds(const LineRenderer& lr, Bounds2& out) {
  if (lr.PositionCount() < 2) return false;
  Vec3 p = lr.WorldPoint(0);
  out = {{p.x, p.y}, {p.x, p.y}};
  for (int i = 1; i < lr.PositionCount(); ++i) {
    p = lr.WorldPoint(i);
    out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
    out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
  }
  const float w = std::max(lr.startWidth, lr.endWidth) * 0.5f;
  out.min -= Vec2{w, w};
  out.max += Vec2{w, w};
  return true;
}

bool ParticleBounds(const ParticleSystem& ps, Bounds2& out) {
  if (ps.Particles().empty()) return false;
  const Vec3 base = ps.simulateInWorldSpace ? Vec3{} : ps.Owner()->Position();
  bool any = false;
  for (const Particle& p : ps.Particles()) {
    const Vec2 c{base.x + p.position.x, base.y + p.position.y};
    const float h = p.size * 0.5f;
    if (!any) out = {{c.x - h, c.y - h}, {c.x + h, c.y + h}};
    out.min = {std::min(out.min.x, c.x - h), std::min(out.min.y, c.y - h)};
    out.max = {std::max(out.max.x, c.x + h), std::max(out.max.y, c.y + h)};
    any = true;
  }
  return any;
}

bool TextBounds(const TextRenderer& tr, Bounds2& out) {
  if (tr.text.empty()) return false;
  // Text is sized in screen pixels; a generous box around the anchor is enough for culling.
  const Vec3 p = tr.Owner()->Position();
  const Camera* cam = Camera::Main();
  const float upp = cam ? 2 * cam->orthographicSize / Screen::Height() : 0.02f;
  const TextMetrics m = MeasureText(tr.text, tr.fontSize, 0);
  const float ex = m.width * upp, ey = m.height * upp;
  out = {{p.x - ex, p.y - ey}, {p.x + ex, p.y + ey}};
  return true;
}

// A conservative world box of a renderer (false when it draws nothing).
bool WorldBounds(const Renderer& r, Bounds2& out) {
  switch (r.RendererType()) {
    case Renderer::Type::Sprite:
      return SpriteBounds(static_cast<const SpriteRenderer&>(r), Place(*r.Owner()), out);
    case Renderer::Type::Tilemap:
      return TilemapBounds(static_cast<const TilemapRenderer&>(r), out);
    case Renderer::Type::Line:
      return LineBounds(static_cast<const LineRenderer&>(r), out);
    case Renderer::Type::Particles:
      return ParticleBounds(static_cast<const ParticleSystem&>(r), out);
    case Renderer::Type::Text:
      return TextBounds(static_cast<const TextRenderer&>(r), out);
    case Renderer::Type::Other:
      break;
  }
  return false;
}

// WorldBounds for the visibility pass: a sprite renderer's box is kept while its object's
// placement and everything else the box is made of stay the same (most sprites stand still).
bool VisibilityBounds(const Renderer& r, Bounds2& out) {
  if (r.RendererType() != Renderer::Type::Sprite) return WorldBounds(r, out);
  const auto& sr = static_cast<const SpriteRenderer&>(r);
  SpriteRenderer::BoundsMemo& m = sr.boundsMemo_;
  const Sprite* s = sr.sprite.get();
  const uint64_t stamp = sr.Owner()->TransformStamp();
  const bool same = m.transform == stamp && m.hasSprite == (s != nullptr) && m.tiled == sr.tiled &&
                    m.size == sr.size &&
                    (!s || (m.w == s->w && m.h == s->h && m.pixelsPerUnit == s->pixelsPerUnit &&
                            m.pivot == s->pivot));
  if (!same) {
    m.transform = stamp;
    m.hasSprite = s != nullptr;
    m.tiled = sr.tiled;
    m.size = sr.size;
    if (s) {
      m.w = s->w;
      m.h = s->h;
      m.pixelsPerUnit = s->pixelsPerUnit;
      m.pivot = s->pivot;
    }
    m.drawn = SpriteBounds(sr, Place(*sr.Owner()), m.box);
  }
  if (m.drawn) out = m.box;
  return m.drawn;
}

bool Overlap(const Bounds2& a, const Bounds2& b) {
  // Boxes that merely touch count as overlapping, so a line with zero height is still found.
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

// A renderer prepared once per frame for every camera.
struct SortItem {
  int layer;
  int order;
  float z;
  int objectLayer;  // the owner's layer, for the cameras' culling masks
  uint64_t seq;
  uint32_t index;
  Renderer* r;
  // Points to the same object as r, already cast, which spares the cast in the drawing loop.
  const SpriteRenderer* sprite;  // set for sprite renderers (the common, fast path)
  Bounds2 bounds;
  Placement pl;
};

// Sorting-layer look-ups by name, remembering the last name (most renderers share a few).
struct LayerCache {
  const std::string* lastName = nullptr;
  std::string last;
  int lastIndex = 0;
  int Index(const std::string& name) {
    // The name is compared with a stored copy, so the cache does not depend on the caller's string
    // staying alive; lastName only tells whether anything has been stored yet.
    if (lastName && name == last) return lastIndex;
    last = name;
    lastName = &last;
    lastIndex = SortingLayers::Index(name);
    return lastIndex;
  }
};

// A renderer's place in a camera's drawing order; compact so that sorting stays in cache.
struct Key {
  uint64_t layerOrder;
  float z;
  uint32_t item;  // index into the frame's prepared renderers
  uint64_t seq;
};

// Puts `items` (in prepared order) into the order of `last` when both hold the same renderers
// and that order is still sorted under `before`; false (items untouched) otherwise. `last` is
// used as scratch either way.
template <class Before>
bool ReuseLastOrder(std::vector<Key>& items, std::vector<Key>& last, size_t preparedCount,
                    const Before& before) {
  if (last.size() != items.size() || items.empty()) return false;
  static thread_local std::vector<uint32_t> slot;  // prepared index -> position in items
  constexpr uint32_t kNone = ~0u;
  slot.assign(preparedCount, kNone);
  for (uint32_t i = 0; i < items.size(); ++i) slot[items[i].item] = i;
  for (Key& k : last) {
    if (k.item >= preparedCount || slot[k.item] == kNone) return false;
    const uint32_t at = slot[k.item];
    slot[k.item] = kNone;  // each renderer once
    k = items[at];
  }
  for (size_t i = 1; i < last.size(); ++i)
    if (!before(last[i - 1], last[i])) return false;
  items.swap(last);
  return true;
}

}  // namespace

void BuildRenderFrame(RenderFrame& f) {
  f.Reset();
  f.width = Screen::Width();
  f.height = Screen::Height();
  f.effects = screen_effects::Evaluate();
  const Camera* main = Camera::Main();
  if (main) {
    const Vec3 p = main->Owner()->Position();
    f.target = PlanWorldTarget({p.x, p.y}, main->orthographicSize, f.width, f.height, f.effects,
                               WorldPixelsPerUnit());
    // A turned or waving view goes through an image at the screen's own resolution.
    if (!f.target.On() && (f.effects.angle != 0 || f.effects.wave.amplitude != 0))
      f.target = PlanWorldTarget({p.x, p.y}, main->orthographicSize, f.width, f.height, f.effects,
                                 f.height / (2 * main->orthographicSize));
  }
  Builder b{f, {}, {}, 0};
  b.surfW = static_cast<float>(f.target.On() ? f.target.width : f.width);
  b.surfH = static_cast<float>(f.target.On() ? f.target.height : f.height);
  b.clock = Engine::Exists() ? static_cast<float>(Engine::Get().Time().time) : 0;
  const std::vector<Renderer*>& all = Renderer::Enabled();
  // Kept between frames so that steady play allocates nothing here.
  static thread_local std::vector<SortItem> prepared;
  prepared.clear();
  prepared.reserve(all.size());
  LayerCache layers;
  for (uint32_t i = 0; i < all.size(); ++i) {
    Renderer* r = all[i];
    if (!r->IsActiveAndEnabled()) continue;
    SortItem it;
    it.r = r;
    it.index = i;
    it.sprite = AsSprite(*r);
    const SceneObject& o = *r->Owner();
    if (it.sprite) {
      it.pl = Place(o);
      if (!SpriteBounds(*it.sprite, it.pl, it.bounds)) continue;
      it.z = it.pl.z;
    } else {
      if (!WorldBounds(*r, it.bounds)) continue;
      it.z = o.Position().z;
    }
    // A NaN or infinite placement (a broken transform) is not drawn rather than fed to the maths.
    if (!std::isfinite(it.bounds.min.x + it.bounds.min.y + it.bounds.max.x + it.bounds.max.y))
      continue;
    it.layer = layers.Index(r->sortingLayer);
    it.order = r->sortingOrder;
    it.seq = o.CreationSeq();
    it.objectLayer = o.Layer();
    prepared.push_back(it);
  }
  static thread_local std::vector<Key> items;
  // Each camera's drawing order of the frame before, by its place among the cameras.
  static thread_local std::vector<std::vector<Key>> lastOrders;
  size_t passIndex = 0;
  items.reserve(prepared.size());
  static thread_local std::vector<Camera*> cameras;
  Camera::AllByDepth(cameras);
  for (Camera* cam : cameras) {
    CameraPass pass;
    pass.clear = cam->clearBackground;
    pass.clearColor = cam->backgroundColor;
    pass.begin = f.commands.size();
    b.view = f.target.On() ? MakeTargetView(*cam, main, f.target)
                           : MakeView(*cam, f.width, f.height, f.effects.offset);
    items.clear();
    for (uint32_t k = 0; k < prepared.size(); ++k) {
      const SortItem& it = prepared[k];
      if (!cam->cullingMask.Contains(it.objectLayer) || !Overlap(it.bounds, b.view.bounds))
        continue;
      const uint64_t lo = (static_cast<uint64_t>(static_cast<uint32_t>(it.layer)) << 32) |
                          (static_cast<uint32_t>(it.order) ^ 0x80000000u);
      items.push_back({lo, it.z, k, it.seq});
    }
    // Farther (larger z, the camera looks along +z) draws first within a layer and order; then
    // creation order, then the list position (both fixed for a given run). The list position
    // makes every key distinct, so there is exactly one sorted order.
    const auto before = [](const Key& a, const Key& c) {
      if (a.layerOrder != c.layerOrder) return a.layerOrder < c.layerOrder;
      if (a.z != c.z) return a.z > c.z;
      if (a.seq != c.seq) return a.seq < c.seq;
      return a.item < c.item;
    };
    // Most frames draw the same renderers in the same order as the frame before: the camera's
    // last order, refreshed with this frame's keys, is tried first and the sort runs only when
    // it no longer holds.
    if (passIndex >= lastOrders.size()) lastOrders.resize(passIndex + 1);
    std::vector<Key>& last = lastOrders[passIndex];
    if (!ReuseLastOrder(items, last, prepared.size(), before))
      std::sort(items.begin(), items.end(), before);
    items.swap(last);
    ++passIndex;
    for (const Key& key : last) {
      const SortItem* it = &prepared[key.item];
      Renderer* r = it->r;
      if (it->sprite) {
        b.SpriteRenderer1(*it->sprite, it->pl);
      } else if (r->RendererType() == Renderer::Type::Tilemap) {
        b.Tilemap1(*static_cast<TilemapRenderer*>(r));
      } else if (r->RendererType() == Renderer::Type::Line) {
        b.Line1(*static_cast<LineRenderer*>(r));
      } else if (r->RendererType() == Renderer::Type::Particles) {
        b.Particles1(*static_cast<ParticleSystem*>(r));
      } else if (r->RendererType() == Renderer::Type::Text) {
        b.Text1(*static_cast<TextRenderer*>(r));
      }
    }
    pass.end = f.commands.size();
    f.passes.push_back(pass);
  }
}

void UpdateVisibility() {
  // Kept between frames so that steady play allocates nothing here.
  static thread_local std::vector<Bounds2> views;
  static thread_local std::vector<LayerMask> masks;
  static thread_local std::vector<Camera*> cameras;
  views.clear();
  masks.clear();
  Camera::AllByDepth(cameras);
  for (Camera* cam : cameras) {
    views.push_back(cam->ViewBounds());
    masks.push_back(cam->cullingMask);
  }
  std::vector<ObjectRef> lost;
  for (Renderer* r : Renderer::Enabled()) {
    if (!r->IsActiveAndEnabled()) continue;
    bool seen = false;
    Bounds2 wb;
    if (VisibilityBounds(*r, wb) && std::isfinite(wb.min.x + wb.min.y + wb.max.x + wb.max.y)) {
      const int layer = r->Owner()->Layer();
      for (size_t i = 0; i < views.size() && !seen; ++i)
        seen = masks[i].Contains(layer) && Overlap(wb, views[i]);
    }
    if (r->visible_ && !seen) lost.emplace_back(r->Owner());
    r->visible_ = seen;
    r->wasEverVisible_ = r->wasEverVisible_ || seen;
  }
  // Hooks may remove objects or renderers, so they run after the pass over the list.
  for (ObjectRef& ref : lost) {
    SceneObject* o = ref.Get();
    if (!o || o->IsRemoved()) continue;
    const auto& comps = o->Components();
    for (size_t i = 0; i < comps.size(); ++i)
      if (!comps[i]->IsRemoved()) comps[i]->OnBecameInvisible();
  }
}

}  // namespace engine
