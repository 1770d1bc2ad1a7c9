// Moving the parallax layers must not touch the heap.
#include <atomic>
#include <cstdlib>
#include <new>

#include "parallax_world.h"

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

namespace game::testing {
namespace {

TEST_F(ParallaxTest, MovingTheLayersAllocatesNothing) {
  engine.StepFrames(2);
  long before = gAllocations.load();
  for (int i = 0; i < 200; ++i) {
    MoveCamera(3 + i * 0.1f);
    bg->OnLateUpdate();
  }
  EXPECT_EQ(gAllocations.load() - before, 0);
  // Nor do whole frames with it cost more than the same frames without it.
  auto frames = [&] {
    const long at = gAllocations.load();
    for (int i = 0; i < 60; ++i) {
      MoveCamera(3 + i * 0.1f);
      engine.StepFrames(1);
    }
    return gAllocations.load() - at;
  };
  const long with = frames();
  bg->SetEnabled(false);
  const long without = frames();
  EXPECT_EQ(with, without);
}

}  // namespace
}  // namespace game::testing
