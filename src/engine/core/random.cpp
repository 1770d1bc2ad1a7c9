/*
 * Draws every number from one shared generator: Seed restarts it, Value and the two Range
 * overloads shape its 32-bit output, and the vector functions build on Range. Because all callers
 * advance the same state, one extra draw anywhere shifts every later result.
 */
#include "engine/core/random.h"

namespace engine::random {

namespace {
// xoshiro128** with a splitmix64 seeding: small, fast and identical on every platform.
struct Gen {
  uint32_t s[4];
  void Seed(uint64_t seed) {
    for (int i = 0; i < 4; ++i) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      s[i] = static_cast<uint32_t>(z ^ (z >> 31));
    }
  }
  static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
  uint32_t Next() {
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
  }
};
Gen& G() {
  // Seeded on first use, so a run that never calls Seed still repeats the same sequence.
  static Gen g = [] {
    Gen x;
    x.Seed(0x5EED);
    return x;
  }();
  return g;
}
}  // namespace

void Seed(uint64_t seed) {
  G().Seed(seed);
}

float Value() {
  return static_cast<float>(G().Next() / 4294967295.0);
}

float Range(float a, float b) {
  return a + (b - a) * Value();
}

int Range(int a, int b) {
  if (b <= a) return a;
  // Widened to 64 bits because b - a can overflow int. Multiply-and-shift maps 2^32 values onto
  // the span: for [2, 5) a draw of 0x80000000 gives 2 + 1 = 3.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>((uint64_t{G().Next()} * span) >> 32));
}

int Below(int n) {
  return n <= 0 ? 0 : Range(0, n);
}

Vec3 InsideUnitSphere() {
  for (;;) {
    Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

Vec2 InsideUnitCircle() {
  for (;;) {
    Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (p.SqrLength() <= 1.0f) return p;
  }
}

}  // namespace engine::random
