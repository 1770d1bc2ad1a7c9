// Seedable random numbers (one generator for the whole game, so a seed reproduces a run).
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine::random {

void Seed(uint64_t seed);
// Float in [a, b], both ends included.
float Range(float a, float b);
// Integer in [a, b) (b excluded); a when b <= a.
int Range(int a, int b);
// Integer in [0, n); 0 when n <= 0.
int Below(int n);
// Float in [0, 1].
float Value();
// Uniform point inside the unit sphere / unit circle.
Vec3 InsideUnitSphere();
Vec2 InsideUnitCircle();

}  // namespace engine::random
