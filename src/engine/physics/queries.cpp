// Ray, line and shape queries and overlaps. Every query first brings the world up to date with
// this frame's transform writes, filters by layer mask, reports triggers, reports a collider
// that contains the start at distance 0, and keeps one hit (the nearest) per collider.
#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include <box2d/b2_distance.h>

#include "engine/physics/detail/world.h"

namespace engine {
namespace physics_detail {

namespace {
// Each public query takes the current world, runs a worker that fills a vector of hits, and
// reduces it to one hit, a sorted list or a list of colliders. The workers walk Box2D's broad
// phase with a callback built on Collector, which filters by layer and merges repeated hits on one
// collider. That merging relies on the world's queryStamp, raised before each walk, and on marks
// kept in the collider data, so one walk must end before the next begins. Several single-result
// forms share the world's scratchHits, whose contents last only until the next query that uses it.
bool Finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(b2Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Queries longer than this are clipped to the extent of the world.
constexpr float kLongQuery = 1e4f;

// Distance along unit `d` from `o` to where the ray leaves the world's extent (0: never in it).
float ClipToWorld(const World& w, b2Vec2 o, b2Vec2 d, float margin) {
  if (!w.hasBounds) return 0;
  b2Vec2 lo = w.bounds.lowerBound - b2Vec2(margin + 1, margin + 1);
  b2Vec2 hi = w.bounds.upperBound + b2Vec2(margin + 1, margin + 1);
  float tmin = 0, tmax = kInfinity;
  for (int axis = 0; axis < 2; ++axis) {
    float oa = axis ? o.y : o.x, da = axis ? d.y : d.x;
    float la = axis ? lo.y : lo.x, ha = axis ? hi.y : hi.x;
    // A ray parallel to this axis never crosses its two planes, and dividing by da would overflow,
    // so it either starts between them or misses the box entirely.
    if (std::fabs(da) < 1e-12f) {
      if (oa < la || oa > ha) return 0;
      continue;
    }
    float t1 = (la - oa) / da, t2 = (ha - oa) / da;
    tmin = std::max(tmin, std::min(t1, t2));
    tmax = std::min(tmax, std::max(t1, t2));
    // tmin starts at 0, so a box wholly behind the start also ends here with a negative tmax.
    if (tmax < tmin) return 0;
  }
  return std::isfinite(tmax) ? tmax : 0;
}

uint32_t IdOf(const RaycastHit2D& h) {
  const ColliderData* d = h.collider ? Access::Shape(*h.collider) : nullptr;
  return d ? d->id : 0;
}

// Shared part of the callbacks below. The out vector must be empty when a walk starts and must not
// be reordered during it, because hitIndex points into it.
struct Collector {
  World* w;
  std::vector<RaycastHit2D>* out;
  LayerMask mask;
  b2Vec2 startNormal;  // normal of distance-0 hits

  bool Accepts(const ColliderData* d) const { return d && mask.Contains(d->layer); }
  // Keeps the nearest hit per collider.
  void Add(ColliderData* d, b2Vec2 point, b2Vec2 normal, float distance) {
    if (d->stamp == w->queryStamp) {
      RaycastHit2D& h = (*out)[static_cast<size_t>(d->hitIndex)];
      if (distance < h.distance) {
        h.point = FromB2(point);
        h.normal = FromB2(normal);
        h.distance = distance;
      }
      return;
    }
    d->stamp = w->queryStamp;
    d->hitIndex = static_cast<int32_t>(out->size());
    RaycastHit2D h;
    h.collider = d->owner;
    h.point = FromB2(point);
    h.normal = FromB2(normal);
    h.distance = distance;
    out->push_back(h);
  }
};

const b2BroadPhase& BroadPhase(const World& w) {
  return w.b2.GetContactManager().m_broadPhase;
}

// The returned value steers Box2D's tree walk: 0 stops it, a smaller fraction shortens the ray,
// and the unchanged maxFraction continues at full length. In nearest mode every hit shortens the
// ray, yet farther hits found earlier stay in the list, so the caller still has to pick the
// minimum.
struct RayCallback : Collector {
  const b2BroadPhase* bp;
  b2Vec2 origin, dir;
  float length;
  bool nearest;
  float RayCastCallback(const b2RayCastInput& in, int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    ColliderData* d = DataOf(f);
    if (!Accepts(d)) return in.maxFraction;
    // The ray passes every leaf whose box holds its start, so the start-inside test rides along.
    const b2AABB& box = proxy->aabb;
    // The box comparison is a cheap rejection before the exact TestPoint.
    if (origin.x >= box.lowerBound.x && origin.x <= box.upperBound.x &&
        origin.y >= box.lowerBound.y && origin.y <= box.upperBound.y && f->TestPoint(origin)) {
      Add(d, origin, startNormal, 0);
      // Nothing can be nearer than distance 0, so a nearest query ends here.
      return nearest ? 0.0f : in.maxFraction;
    }
    b2RayCastOutput o;
    if (!f->RayCast(&o, in, proxy->childIndex)) return in.maxFraction;
    // The fraction is relative to the ray actually cast, so it is scaled by length: 0.25 of a 20
    // unit ray gives distance 5.
    Add(d, origin + (o.fraction * length) * dir, o.normal, o.fraction * length);
    return nearest ? o.fraction : in.maxFraction;
  }
};

struct PointCallback : Collector {
  const b2BroadPhase* bp;
  b2Vec2 point;
  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
    ColliderData* d = DataOf(proxy->fixture);
    if (Accepts(d) && proxy->fixture->TestPoint(point)) Add(d, point, startNormal, 0);
    return true;
  }
};

// Tests one moving shape against each broad-phase candidate, first for overlap at the start and
// then, if there is a length to travel, with a shape cast. The cast shape must outlive the walk,
// as it is held by pointer.
struct ShapeCallback : Collector {
  const b2BroadPhase* bp;
  const b2Shape* shape;
  b2Transform xf;
  b2Vec2 dir;
  float length;
  b2DistanceProxy proxyB;
  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
    b2Fixture* f = proxy->fixture;
    ColliderData* d = DataOf(f);
    if (!Accepts(d)) return true;
    const b2Transform& xa = f->GetBody()->GetTransform();
    b2Vec2 onA;
    if (ShapesOverlap(*f->GetShape(), proxy->childIndex, xa, *shape, 0, xf, &onA)) {
      // The shape's centre is the preferred contact point; when it lies outside the fixture, the
      // closest point found on the fixture is used.
      Add(d, f->TestPoint(xf.p) ? xf.p : onA, startNormal, 0);
      return true;
    }
    if (length <= 0) return true;
    b2ShapeCastInput in;
    in.proxyA.Set(f->GetShape(), proxy->childIndex);
    in.proxyB = proxyB;
    in.transformA = xa;
    in.transformB = xf;
    in.translationB = length * dir;
    b2ShapeCastOutput o;
    if (b2ShapeCast(&o, &in) && o.lambda >= 0 && o.lambda <= 1) {
      // A cast can come back without a usable normal, so the reverse of the motion stands in for
      // it.
      b2Vec2 n = o.normal.LengthSquared() > 0 ? o.normal : -dir;
      Add(d, o.point, n, o.lambda * length);
    }
    return true;
  }
};

struct GatherAll {
  const b2BroadPhase* bp;
  LayerIndex* index;
  bool QueryCallback(int32 proxyId) {
    auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
    const ColliderData* d = DataOf(proxy->fixture);
    if (!d || d->layer < 0 || d->layer >= kLayerCount) return true;  // never accepted
    index->proxies[d->layer].push_back(proxyId);
    if (d->fixtures.size() > 1 || proxy->fixture->GetShape()->GetChildCount() > 1)
      index->multi |= 1u << d->layer;
    return true;
  }
};

// The proxies a query with `mask` can hit, into `out`, when they are few and each is its
// collider's only proxy: the hits then do not depend on the order the proxies are visited in
// (each collider is hit once, and the results are ordered by distance and id). False when
// the tree is to be walked instead.
bool FewProxies(World& w, LayerMask mask, std::vector<int32_t>& out) {
  if (w.fewProxies == 0) return false;
  const b2BroadPhase& bp = BroadPhase(w);
  LayerIndex& index = w.layerIndex;
  if (index.epoch != w.fixtureEpoch || index.proxyCount != bp.GetProxyCount()) {
    for (auto& v : index.proxies) v.clear();
    index.multi = 0;
    GatherAll g{&bp, &index};
    constexpr float big = std::numeric_limits<float>::max();
    b2AABB all;
    all.lowerBound.Set(-big, -big);
    all.upperBound.Set(big, big);
    bp.Query(&g, all);
    index.epoch = w.fixtureEpoch;
    index.proxyCount = bp.GetProxyCount();
  }
  if (mask.value & index.multi) return false;
  size_t total = 0;
  for (uint32_t bits = mask.value; bits; bits &= bits - 1) {
    total += index.proxies[std::countr_zero(bits)].size();
    if (total > w.fewProxies) return false;
  }
  out.clear();
  for (uint32_t bits = mask.value; bits; bits &= bits - 1) {
    const auto& v = index.proxies[std::countr_zero(bits)];
    out.insert(out.end(), v.begin(), v.end());
  }
  return true;
}

// The tree's query over a list of leaves: the same box test per leaf.
template <typename T>
void QueryLeaves(const b2BroadPhase& bp, const std::vector<int32_t>& proxies, T* callback,
                 const b2AABB& box) {
  for (int32_t id : proxies)
    if (b2TestOverlap(bp.GetFatAABB(id), box)) callback->QueryCallback(id);
}

void PointHits(World& w, b2Vec2 p, b2Vec2 normal, LayerMask mask, std::vector<RaycastHit2D>& out) {
  ++w.queryStamp;
  PointCallback cb;
  cb.w = &w;
  cb.out = &out;
  cb.mask = mask;
  cb.startNormal = normal;
  cb.bp = &BroadPhase(w);
  cb.point = p;
  b2AABB box{p, p};
  if (FewProxies(w, mask, w.scratchProxies))
    QueryLeaves(*cb.bp, w.scratchProxies, &cb, box);
  else
    cb.bp->Query(&cb, box);
}

}  // namespace

// Equal distances are common, since each collider holding the start gets exactly 0; the id breaks
// such ties and keeps the order repeatable.
void SortHits(std::vector<RaycastHit2D>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return IdOf(a) < IdOf(b);
  });
}

namespace {
// The tree's own ray walk over a list of leaves gathered beforehand: the same box and
// separating-axis tests per leaf, in the same order, and the same clipping of the segment.
// Every ancestor of a leaf the ray can hit holds the hit point, so visiting the gathered leaves
// without the inner nodes reaches the same leaves as the walk from the root.
template <typename T>
void RayCastLeaves(const b2BroadPhase& bp, const int32_t* proxies, size_t count, T* callback,
                   const b2RayCastInput& input) {
  b2Vec2 p1 = input.p1;
  b2Vec2 p2 = input.p2;
  b2Vec2 r = p2 - p1;
  r.Normalize();
  b2Vec2 v = b2Cross(1.0f, r);
  b2Vec2 abs_v = b2Abs(v);
  float maxFraction = input.maxFraction;
  b2AABB segmentAABB;
  b2Vec2 t = p1 + maxFraction * (p2 - p1);
  segmentAABB.lowerBound = b2Min(p1, t);
  segmentAABB.upperBound = b2Max(p1, t);
  for (size_t i = 0; i < count; ++i) {
    const b2AABB& box = bp.GetFatAABB(proxies[i]);
    if (!b2TestOverlap(box, segmentAABB)) continue;
    b2Vec2 c = box.GetCenter();
    b2Vec2 h = box.GetExtents();
    float separation = b2Abs(b2Dot(v, p1 - c)) - b2Dot(abs_v, h);
    if (separation > 0.0f) continue;
    b2RayCastInput subInput;
    subInput.p1 = input.p1;
    subInput.p2 = input.p2;
    subInput.maxFraction = maxFraction;
    float value = callback->RayCastCallback(subInput, proxies[i]);
    if (value == 0.0f) return;
    if (value > 0.0f) {
      maxFraction = value;
      t = p1 + maxFraction * (p2 - p1);
      segmentAABB.lowerBound = b2Min(p1, t);
      segmentAABB.upperBound = b2Max(p1, t);
    }
  }
}

// Whether two hits share the smallest distance.
bool TiedNearest(const std::vector<RaycastHit2D>& hits) {
  float best = kInfinity;
  int count = 0;
  for (const auto& h : hits) {
    if (h.distance < best) {
      best = h.distance;
      count = 1;
    } else if (h.distance == best) {
      ++count;
    }
  }
  return count > 1;
}

// Whether `near` was gathered in the world as it is now and holds the whole segment.
bool Covers(const World& w, const RayCandidates* near, b2Vec2 p1, b2Vec2 p2) {
  if (!near || near->generation != w.generation || near->epoch != w.proxyEpoch) return false;
  b2Vec2 t = p1 + 1.0f * (p2 - p1);
  b2Vec2 lo = b2Min(p1, t), hi = b2Max(p1, t);
  return lo.x >= near->area.lowerBound.x && lo.y >= near->area.lowerBound.y &&
         hi.x <= near->area.upperBound.x && hi.y <= near->area.upperBound.y;
}
}  // namespace

void RayHits(World& w, Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool nearest,
             std::vector<RaycastHit2D>& out, const RayCandidates* near) {
  out.clear();
  if (!Usable(ToB2(origin)) || !Finite(direction) || std::isnan(distance)) return;
  w.Sync();
  b2Vec2 o = ToB2(origin);
  float len = direction.Length();
  b2Vec2 d = len > 1e-12f ? b2Vec2(direction.x / len, direction.y / len) : b2Vec2(0, 0);
  float reach = distance;
  if (len > 1e-12f && reach > kLongQuery) reach = std::min(reach, ClipToWorld(w, o, d, 0));
  b2Vec2 p2 = o + reach * d;
  if (len <= 1e-12f || !(reach > 0) || !Finite(p2) || (p2 - o).LengthSquared() <= 0) {
    PointHits(w, o, -d, mask, out);
  } else {
    ++w.queryStamp;
    RayCallback cb;
    cb.w = &w;
    cb.out = &out;
    cb.mask = mask;
    cb.startNormal = -d;
    cb.bp = &BroadPhase(w);
    cb.origin = o;
    cb.dir = d;
    cb.length = reach;
    cb.nearest = nearest;
    b2RayCastInput in;
    in.p1 = o;
    in.p2 = p2;
    in.maxFraction = 1;
    if (Covers(w, near, o, p2)) {
      RayCastLeaves(*cb.bp, near->proxies, near->count, &cb, in);
    } else if (FewProxies(w, mask, w.scratchProxies)) {
      // Every hit, without the nearest-first cut: the walk's early stop can only change which
      // of several equally near hits it reports, so a tie for the nearest walks the tree.
      cb.nearest = false;
      RayCastLeaves(*cb.bp, w.scratchProxies.data(), w.scratchProxies.size(), &cb, in);
      if (nearest && TiedNearest(out)) {
        out.clear();
        ++w.queryStamp;
        cb.nearest = true;
        cb.bp->RayCast(&cb, in);
      }
    } else {
      cb.bp->RayCast(&cb, in);
    }
  }
  bool finiteQuery = std::isfinite(distance) && distance > 0;
  for (auto& h : out) h.fraction = finiteQuery ? h.distance / distance : 0;
}

namespace {
// Works on unsorted hits and applies the same id tie-break as SortHits; an empty list yields an
// empty hit.
RaycastHit2D Nearest(const std::vector<RaycastHit2D>& hits) {
  RaycastHit2D best;
  for (const auto& h : hits)
    if (!best || h.distance < best.distance ||
        (h.distance == best.distance && IdOf(h) < IdOf(best)))
      best = h;
  return best;
}

// Sweeps `shape` at `xf` along unit `dir` for `distance` (0: overlap test) into `out`, sorted.
void ShapeHits(World& w, const b2Shape& shape, b2Transform xf, Vec2 direction, float distance,
               LayerMask mask, std::vector<RaycastHit2D>& out) {
  out.clear();
  w.Sync();
  float len = direction.Length();
  b2Vec2 d = len > 1e-12f ? b2Vec2(direction.x / len, direction.y / len) : b2Vec2(0, 0);
  float reach = len > 1e-12f && distance > 0 ? distance : 0;
  b2AABB a0;
  shape.ComputeAABB(&a0, xf, 0);
  float extent = std::max(a0.upperBound.x - a0.lowerBound.x, a0.upperBound.y - a0.lowerBound.y);
  if (reach > kLongQuery) reach = std::min(reach, ClipToWorld(w, xf.p, d, extent));
  b2Transform xf1 = xf;
  xf1.p += reach * d;
  if (!Finite(xf1.p)) return;
  b2AABB a1;
  shape.ComputeAABB(&a1, xf1, 0);
  b2AABB swept;
  swept.Combine(a0, a1);
  ++w.queryStamp;
  ShapeCallback cb;
  cb.w = &w;
  cb.out = &out;
  cb.mask = mask;
  cb.startNormal = -d;
  cb.bp = &BroadPhase(w);
  cb.shape = &shape;
  cb.xf = xf;
  cb.dir = d;
  cb.length = reach;
  cb.proxyB.Set(&shape, 0);
  if (FewProxies(w, mask, w.scratchProxies))
    QueryLeaves(*cb.bp, w.scratchProxies, &cb, swept);
  else
    cb.bp->Query(&cb, swept);
  bool finiteQuery = std::isfinite(distance) && distance > 0;
  for (auto& h : out) h.fraction = finiteQuery ? h.distance / distance : 0;
  SortHits(out);
}

// The radius comparison also rejects NaN and infinity, as both make it false. Box queries reuse
// this check with radius 0.
bool CircleInput(Vec2 c, float r, Vec2 dir, float distance) {
  return Usable(ToB2(c)) && std::fabs(r) < kMaxCoordinate && Finite(dir) && !std::isnan(distance);
}

void CircleHits(World& w, Vec2 c, float r, Vec2 dir, float distance, LayerMask mask,
                std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!CircleInput(c, r, dir, distance)) return;
  if (r <= 0) {
    // A point swept is a ray; Box2D's shape cast would stop a skin short.
    RayHits(w, c, dir, distance, mask, false, out);
    SortHits(out);
    return;
  }
  b2CircleShape s;
  s.m_radius = std::max(0.0f, r);
  b2Transform xf;
  xf.Set(ToB2(c), 0);
  ShapeHits(w, s, xf, dir, distance, mask, out);
}

void BoxHits(World& w, Vec2 c, Vec2 size, float angleDeg, Vec2 dir, float distance, LayerMask mask,
             std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!CircleInput(c, 0, dir, distance) || !Usable(ToB2(size)) || !std::isfinite(angleDeg)) return;
  b2PolygonShape s;
  // SetAsBox takes half sizes. Negative sizes count by magnitude and flat ones keep a sliver, so
  // (0, -2) becomes half sizes 0.0001 and 1 rather than a degenerate polygon.
  s.SetAsBox(std::max(1e-4f, std::fabs(size.x) * 0.5f), std::max(1e-4f, std::fabs(size.y) * 0.5f));
  b2Transform xf;
  xf.Set(ToB2(c), angleDeg * kDeg2Rad);
  ShapeHits(w, s, xf, dir, distance, mask, out);
}

std::vector<Collider*> Colliders(const std::vector<RaycastHit2D>& hits) {
  std::vector<Collider*> out;
  out.reserve(hits.size());
  for (const auto& h : hits) out.push_back(h.collider);
  return out;
}
}  // namespace

// Box2D gives polygons a small skin radius too; counting only circle radii keeps that skin from
// widening overlaps.
float TrueRadius(const b2Shape& s) {
  return s.GetType() == b2Shape::e_circle ? s.m_radius : 0;
}

bool ShapesOverlap(const b2Shape& a, int childA, const b2Transform& xa, const b2Shape& b,
                   int childB, const b2Transform& xb, b2Vec2* pointOnA) {
  b2DistanceInput in;
  in.proxyA.Set(&a, childA);
  in.proxyB.Set(&b, childB);
  in.transformA = xa;
  in.transformB = xb;
  in.useRadii = false;
  // A zero count makes b2Distance start afresh instead of reading an uninitialised cache.
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput o;
  b2Distance(&o, &cache, &in);
  float ra = TrueRadius(a), rb = TrueRadius(b);
  // Shapes that only touch (flush edges) put the origin on the boundary of their difference,
  // where the distance comes out as rounding noise that grows with the coordinates; the
  // tolerance follows the float spacing there so a resting touch does not flicker.
  float mag = std::max(std::fabs(o.pointA.x), std::fabs(o.pointA.y));
  // The distance is between cores, so circle radii are added here. At coordinate 100 the allowance
  // is about 0.0004.
  if (o.distance > ra + rb + 1e-6f + mag * 4e-6f) return false;
  if (pointOnA) {
    *pointOnA = o.pointA;
    // For a circle, pointA is its centre, so it is moved out to the rim: with radius 1 and centre
    // distance 1.5 it travels two thirds of the way. Coinciding points have no direction, so the
    // centre is kept.
    if (ra > 0 && o.distance > 1e-9f) *pointOnA += (ra / o.distance) * (o.pointB - o.pointA);
  }
  return true;
}

}  // namespace physics_detail

namespace physics {
using namespace physics_detail;

// RayHits leaves its hits unsorted, hence Nearest rather than the first entry.
RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  World* w = Current();
  if (!w) return {};
  RayHits(*w, origin, direction, distance, mask, true, w->scratchHits);
  return Nearest(w->scratchHits);
}

int RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
               std::vector<RaycastHit2D>& out) {
  World* w = Current();
  out.clear();
  if (!w) return 0;
  RayHits(*w, origin, direction, distance, mask, false, out);
  SortHits(out);
  return static_cast<int>(out.size());
}

std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, mask, out);
  return out;
}

// The unnormalised difference serves as direction and its length as distance; equal end points
// become a point test.
RaycastHit2D Linecast(Vec2 from, Vec2 to, LayerMask mask) {
  Vec2 d = to - from;
  return Raycast(from, d, d.Length(), mask);
}

std::vector<RaycastHit2D> LinecastAll(Vec2 from, Vec2 to, LayerMask mask) {
  Vec2 d = to - from;
  return RaycastAll(from, d, d.Length(), mask);
}

RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask mask) {
  World* w = Current();
  if (!w) return {};
  CircleHits(*w, origin, radius, direction, distance, mask, w->scratchHits);
  // CircleHits leaves its list sorted, so the front is the nearest hit.
  return w->scratchHits.empty() ? RaycastHit2D{} : w->scratchHits.front();
}

std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                        LayerMask mask) {
  std::vector<RaycastHit2D> out;
  if (World* w = Current()) CircleHits(*w, origin, radius, direction, distance, mask, out);
  return out;
}

RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction, float distance,
                     LayerMask mask) {
  World* w = Current();
  if (!w) return {};
  BoxHits(*w, origin, size, angleDeg, direction, distance, mask, w->scratchHits);
  return w->scratchHits.empty() ? RaycastHit2D{} : w->scratchHits.front();
}

std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                     float distance, LayerMask mask) {
  std::vector<RaycastHit2D> out;
  if (World* w = Current()) BoxHits(*w, origin, size, angleDeg, direction, distance, mask, out);
  return out;
}

Collider* OverlapPoint(Vec2 point, LayerMask mask) {
  World* w = Current();
  if (!w || !Usable(ToB2(point))) return nullptr;
  // PointHits expects a synced world and an empty list. All its hits are at distance 0, so sorting
  // picks the lowest id.
  w->Sync();
  w->scratchHits.clear();
  PointHits(*w, ToB2(point), {0, 0}, mask, w->scratchHits);
  SortHits(w->scratchHits);
  return w->scratchHits.empty() ? nullptr : w->scratchHits.front().collider;
}

Collider* OverlapCircle(Vec2 center, float radius, LayerMask mask) {
  World* w = Current();
  if (!w) return nullptr;
  // Zero direction and distance reduce the cast to an overlap test; a radius of zero or less tests
  // the centre point.
  CircleHits(*w, center, radius, {0, 0}, 0, mask, w->scratchHits);
  return w->scratchHits.empty() ? nullptr : w->scratchHits.front().collider;
}

std::vector<Collider*> OverlapCircleAll(Vec2 center, float radius, LayerMask mask) {
  World* w = Current();
  if (!w) return {};
  CircleHits(*w, center, radius, {0, 0}, 0, mask, w->scratchHits);
  return Colliders(w->scratchHits);
}

Collider* OverlapBox(Vec2 center, Vec2 size, float angleDeg, LayerMask mask) {
  World* w = Current();
  if (!w) return nullptr;
  BoxHits(*w, center, size, angleDeg, {0, 0}, 0, mask, w->scratchHits);
  return w->scratchHits.empty() ? nullptr : w->scratchHits.front().collider;
}

std::vector<Collider*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDeg, LayerMask mask) {
  World* w = Current();
  if (!w) return {};
  BoxHits(*w, center, size, angleDeg, {0, 0}, 0, mask, w->scratchHits);
  // All distances are 0 here, so the colliders come out in id order, each once.
  return Colliders(w->scratchHits);
}

}  // namespace physics
}  // namespace engine
