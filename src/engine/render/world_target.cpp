#include "engine/render/world_target.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float worldPpu = 0;
// Beyond this many art pixels a side the image would cost more than drawing straight.
constexpr float kMaxSide = 4096;
}  // namespace

void SetWorldPixelsPerUnit(float ppu) {
  worldPpu = std::isfinite(ppu) && ppu > 0 ? ppu : 0;
}

float WorldPixelsPerUnit() {
  return worldPpu;
}

float WaveShift(const ScreenWave& wave, float y, int screenH) {
  if (wave.amplitude == 0 || screenH <= 0) return 0;
  const float h = static_cast<float>(screenH);
  const float d = wave.amplitude * h * std::sin(2 * kPi * wave.frequency * (y / h) + wave.phase);
  return std::isfinite(d) ? d : 0;
}

WorldTarget PlanWorldTarget(Vec2 center, float orthoSize, int screenW, int screenH,
                            const ScreenEffectState& fx, float ppu) {
  WorldTarget t;
  if (!(ppu > 0) || screenW <= 0 || screenH <= 0 || !(orthoSize > 1e-4f)) return t;
  if (!std::isfinite(center.x + center.y + orthoSize)) return t;
  const float W = static_cast<float>(screenW), H = static_cast<float>(screenH);
  const float viewH = 2 * orthoSize * ppu;  // art pixels over the screen's height
  const float k = H / viewH;
  // (A hair under 1 still counts: an image at the screen's own resolution.)
  if (!(k >= 0.999f) || !std::isfinite(k)) return t;
  // The screen turned back by the effect's angle, grown by how far the shake and the wave
  // reach, is what the image must cover.
  const float a = std::isfinite(fx.angle) ? fx.angle * kDeg2Rad : 0;
  const float c = std::fabs(std::cos(a)), s = std::fabs(std::sin(a));
  float reach = std::fabs(fx.offset.x) + std::fabs(fx.offset.y) + std::fabs(fx.wave.amplitude) * H;
  if (!std::isfinite(reach)) reach = 0;
  const float needW = W * c + H * s + 2 * reach, needH = W * s + H * c + 2 * reach;
  // One art pixel more on each side carries the camera's position between art pixels.
  const float tw = std::ceil(needW / k) + 2, th = std::ceil(needH / k) + 2;
  if (!(tw <= kMaxSide && th <= kMaxSide)) return t;
  t.width = static_cast<int>(tw);
  t.height = static_cast<int>(th);
  t.scale = k;
  t.pixelsPerUnit = ppu;
  const float gx = std::round(center.x * ppu), gy = std::round(center.y * ppu);
  t.snappedCenter = {gx / ppu, gy / ppu};
  const Vec2 frac{center.x * ppu - gx, center.y * ppu - gy};  // art pixels, within ±0.5
  t.gridCenter = {std::floor(tw / 2), std::floor(th / 2)};
  t.anchor = {t.gridCenter.x + frac.x, t.gridCenter.y - frac.y};
  t.origin = {W / 2 - t.anchor.x * k, H / 2 - t.anchor.y * k};
  return t;
}

}  // namespace engine
