// Splitting simple polygon outlines into convex pieces Box2D accepts: validation, ear-clipping
// triangulation, then merging neighbouring triangles while the result stays convex and small.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/convex_check.h"
#include "engine/physics/physics.h"

namespace engine {
namespace physics_detail {

namespace {
// Cuts one simple outline into convex, counter-clockwise loops of at most 8 points.
// MakeConvexPieces cleans and validates the points, fixes the winding, clips triangles off a ring
// of indices and then merges loops that share an edge. Working with indices instead of coordinates
// lets the merge recognise a common edge exactly. IsBox2DPolygon is the separate yes-or-no test
// for points that are to be used unchanged.
constexpr float kWeld = 0.0025f;  // Box2D merges polygon points closer than this
constexpr int kMaxVertices = 8;

// Positive for a left turn: (0, 0), (1, 0), (1, 1) gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, c - b);
}

// Collinear within a tolerance relative to the edge lengths.
bool NearlyCollinear(Vec2 a, Vec2 b, Vec2 c) {
  // Dividing out both lengths makes this a limit on the sine of the angle, whatever the polygon's
  // size. A zero-length edge counts as collinear.
  float l = (b - a).Length() * (c - b).Length();
  return std::fabs(Turn(a, b, c)) <= 1e-5f * l;
}

int Orient(Vec2 a, Vec2 b, Vec2 c) {
  float t = Cross(b - a, c - a);
  float scale = (b - a).Length() * (c - a).Length();
  if (std::fabs(t) <= 1e-7f * scale) return 0;
  return t > 0 ? 1 : -1;
}

// Only a bounding box test, so it means something only after Orient has returned 0 for the same
// points.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
  return std::min(a.x, b.x) - 1e-6f <= p.x && p.x <= std::max(a.x, b.x) + 1e-6f &&
         std::min(a.y, b.y) - 1e-6f <= p.y && p.y <= std::max(a.y, b.y) + 1e-6f;
}

// Segments touch or cross (endpoints included).
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  int o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
  // Each segment's ends lie on different sides of the other. The cases below catch collinear
  // overlap, where all four values are 0.
  if (o1 != o2 && o3 != o4) return true;
  if (o1 == 0 && OnSegment(a, b, c)) return true;
  if (o2 == 0 && OnSegment(a, b, d)) return true;
  if (o3 == 0 && OnSegment(c, d, a)) return true;
  if (o4 == 0 && OnSegment(c, d, b)) return true;
  return false;
}

// Expects a counter-clockwise triangle. Points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

bool IsConvexLoop(const std::vector<Vec2>& pts, const std::vector<int>& idx) {
  size_t n = idx.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[idx[i]], b = pts[idx[(i + 1) % n]], c = pts[idx[(i + 2) % n]];
    // Straight corners are allowed here because DropCollinear removes them from the finished
    // pieces.
    if (Turn(a, b, c) < 0 && !NearlyCollinear(a, b, c)) return false;
  }
  return true;
}

// Drops points that lie on the line through their neighbours.
void DropCollinear(std::vector<Vec2>& p) {
  // Removing a point changes its neighbours' angles, and the inner loop steps over the point that
  // slides into the gap, so passes repeat until nothing changes. Fully collinear input ends with 2
  // points, which callers check for.
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      size_t n = p.size();
      if (NearlyCollinear(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
}
}  // namespace

float PolygonArea(const std::vector<Vec2>& pts) {
  // Summed in double because large coordinates make large products whose small difference float
  // would lose. A unit square sums to 2, giving area 1.
  double a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    Vec2 p = pts[i], q = pts[(i + 1) % n];
    a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return static_cast<float>(a * 0.5);
}

bool IsBox2DPolygon(const std::vector<Vec2>& pts) {
  size_t n = pts.size();
  if (n < 3 || n > static_cast<size_t>(kMaxVertices)) return false;
  for (const Vec2& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  // Every pair is compared, not just neighbours, since Box2D welds any two close points.
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if ((pts[i] - pts[j]).SqrLength() <= kWeld * kWeld) return false;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n], c = pts[(i + 2) % n];
    // A clockwise outline turns right at its corners and is refused here.
    if (Turn(a, b, c) <= 0 || NearlyCollinear(a, b, c)) return false;
  }
  return PolygonArea(pts) > 1e-6f;
}

}  // namespace physics_detail

namespace physics {

// Accepts either winding. Failure returns an empty list with the reason in `error`, which may be
// null; success clears it.
std::vector<std::vector<Vec2>> MakeConvexPieces(const std::vector<Vec2>& outline,
                                                std::string* error) {
  using namespace physics_detail;
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::vector<std::vector<Vec2>>{};
  };
  std::vector<Vec2> p;
  for (const Vec2& v : outline) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
      return fail("polygon has a point that is not a number");
    if (p.empty() || (v - p.back()).SqrLength() > kWeld * kWeld) p.push_back(v);
  }
  while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= kWeld * kWeld) p.pop_back();
  if (p.size() < 3) return fail("polygon needs at least 3 distinct points");
  DropCollinear(p);
  if (p.size() < 3) return fail("polygon points are collinear (zero area)");
  size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j) {
      // Edges 0 and n - 1 are neighbours too; without this skip their shared corner would count as
      // a crossing.
      if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a point
      if (SegmentsMeet(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))
        return fail("polygon edges cross each other (self-intersecting outline)");
    }
  float area = PolygonArea(p);
  if (std::fabs(area) < 1e-6f) return fail("polygon has zero area");
  // From here on a positive Turn means a convex corner, which both the clipping and the merging
  // rely on.
  if (area < 0) std::reverse(p.begin(), p.end());

  // Ear clipping over indices.
  std::vector<std::vector<int>> polys;
  std::vector<int> ring(n);
  for (size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(i);
  // Each round cuts off one triangle, so n points end as n - 2 triangles.
  while (ring.size() > 3) {
    size_t m = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < m; ++i) {
      int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (Turn(a, b, c) <= 0) continue;
      bool inside = false;
      for (int k : ring) {
        // The ear's own corners lie on its border, which InTriangle would report as inside.
        if (k == ia || k == ib || k == ic) continue;
        if (InTriangle(p[k], a, b, c)) {
          inside = true;
          break;
        }
      }
      if (inside) continue;
      polys.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      // The ring has changed, so `m` and `i` are stale and the scan starts over.
      break;
    }
    // Without this exit, a ring in which no ear is found would loop forever.
    if (!clipped) return fail("polygon could not be split into convex pieces");
  }
  polys.push_back(ring);

  // Merge neighbours across shared edges while convex and within Box2D's vertex limit.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        auto& A = polys[i];
        auto& B = polys[j];
        // The two shared corners count once: 7 + 3 - 2 = 8 fits, 8 + 3 - 2 = 9 does not.
        if (A.size() + B.size() - 2 > static_cast<size_t>(kMaxVertices)) continue;
        for (size_t ea = 0; ea < A.size() && !merged; ++ea) {
          int a0 = A[ea], a1 = A[(ea + 1) % A.size()];
          for (size_t eb = 0; eb < B.size(); ++eb) {
            // Both loops run counter-clockwise, so a shared edge appears in opposite directions.
            if (B[eb] != a1 || B[(eb + 1) % B.size()] != a0) continue;
            // A walks a0->a1; B walks a1->a0. Join: A from a1 round to a0, then B's others.
            std::vector<int> joined;
            // For A = {0, 1, 2} and B = {0, 2, 3} the shared edge is 2->0 in A. A contributes 0,
            // 1, 2 and B adds 3, giving {0, 1, 2, 3}.
            for (size_t k = 0; k < A.size(); ++k) joined.push_back(A[(ea + 1 + k) % A.size()]);
            for (size_t k = 2; k < B.size(); ++k) joined.push_back(B[(eb + k) % B.size()]);
            if (!IsConvexLoop(p, joined)) break;
            A = joined;
            // Since j > i, erasing leaves A's slot in place, but B is now invalid; `merged` ends
            // the scans before it is used again.
            polys.erase(polys.begin() + static_cast<long>(j));
            merged = true;
            break;
          }
        }
      }
    }
  }

  std::vector<std::vector<Vec2>> out;
  for (auto& poly : polys) {
    std::vector<Vec2> piece;
    for (int k : poly) piece.push_back(p[k]);
    DropCollinear(piece);
    // A lower area limit than IsBox2DPolygon has, so callers still need to test each piece.
    if (piece.size() >= 3 && PolygonArea(piece) > 1e-9f) out.push_back(std::move(piece));
  }
  if (out.empty()) return fail("polygon has zero area");
  if (error) error->clear();
  return out;
}

}  // namespace physics
}  // namespace engine
