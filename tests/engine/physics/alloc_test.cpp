// The character controller casts 8 to 10 all-hits rays per character per frame between moves:
// once warmed up, that traffic must not touch the heap.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  ++gAllocations;
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace engine::testing {
namespace {

TEST_F(PhysicsTest, MovesAndAllHitsRaysDoNotAllocateOnceWarm) {
  for (int i = 0; i < 50; ++i) Box("Tile", {i + 0.5f, -0.5f});
  SceneObject* walkers[4];
  for (int i = 0; i < 4; ++i) {
    walkers[i] = Box("Walker", {5.0f * i, 0.75f}, {1, 1.5f});
    Body(walkers[i], BodyType::Kinematic);
  }
  std::vector<RaycastHit2D> hits;
  hits.reserve(16);  // the caller's vector only grows when a ray finds more hits than ever
  auto frame = [&](float t) {
    for (SceneObject* w : walkers) {
      Vec3 p = w->Position();
      w->SetPosition({p.x + 0.01f, p.y, 0});
      Bounds2 b = w->GetComponent<BoxCollider>()->GetBounds();
      for (int r = 0; r < 4; ++r) {
        physics::RaycastAll({b.max.x, b.min.y + 0.4f * r}, {1, 0}, 0.1f + t, LayerMask::All(),
                            hits);
        physics::RaycastAll({b.min.x + 0.3f * r, b.min.y}, {0, -1}, 0.1f, LayerMask::All(), hits);
      }
      physics::RaycastAll({b.min.x, b.min.y}, {0, -1}, kInfinity, LayerMask::All(), hits);
    }
  };
  for (int i = 0; i < 5; ++i) frame(0.1f);
  long before = gAllocations.load();
  for (int i = 0; i < 100; ++i) frame(0.001f * i);
  EXPECT_EQ(gAllocations.load() - before, 0);
  EXPECT_FALSE(hits.empty());
}

}  // namespace
}  // namespace engine::testing
