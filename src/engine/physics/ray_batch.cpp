// Ray casts against the colliders gathered near an area beforehand.
#include <cmath>

#include "engine/physics/detail/world.h"

namespace engine {
namespace physics {
using namespace physics_detail;

namespace {
struct Gather {
  std::vector<int32_t>* out;
  bool QueryCallback(int32 proxyId) {
    out->push_back(proxyId);
    return true;
  }
};
}  // namespace

void RayBatch::Begin(Bounds2 area) {
  area_ = area;
  pending_ = true;
  generation_ = 0;
}

int RayBatch::RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask mask,
                         std::vector<RaycastHit2D>& out) {
  World* w = Current();
  out.clear();
  if (!w) return 0;
  // Gathered by the first cast that reaches the tree, so the world is brought up to date at
  // the same moment as without the batch.
  bool usableRay = Usable(ToB2(origin)) && std::isfinite(direction.x) &&
                   std::isfinite(direction.y) && !std::isnan(distance);
  if (pending_ && usableRay) {
    pending_ = false;
    w->Sync();
    b2AABB box;
    box.lowerBound = ToB2(area_.min);
    box.upperBound = ToB2(area_.max);
    if (!w->Locked() && Usable(box.lowerBound) && Usable(box.upperBound) &&
        box.lowerBound.x <= box.upperBound.x && box.lowerBound.y <= box.upperBound.y) {
      proxies_.clear();
      Gather g{&proxies_};
      w->b2.GetContactManager().m_broadPhase.Query(&g, box);
      generation_ = w->generation;
      epoch_ = w->proxyEpoch;
    }
  }
  RayCandidates near;
  near.proxies = proxies_.data();
  near.count = proxies_.size();
  near.area.lowerBound = ToB2(area_.min);
  near.area.upperBound = ToB2(area_.max);
  near.generation = generation_;
  near.epoch = epoch_;
  RayHits(*w, origin, direction, distance, mask, false, out, generation_ ? &near : nullptr);
  SortHits(out);
  return static_cast<int>(out.size());
}

}  // namespace physics
}  // namespace engine
