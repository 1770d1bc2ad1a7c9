// Small vector, quaternion and colour types used across the engine and the game.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Vectors of this length or shorter normalise to zero.
inline constexpr float kEpsilon = 1e-5f;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Division is unguarded: a zero divisor gives infinities or NaN.
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares components exactly, so results that differ by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Needs no square root; compare it with a squared distance, such as 25 for a radius of 5.
  constexpr float SqrLength() const { return x * x + y * y; }
  // Unit vector in the same direction, or zero for a (near) zero vector.
  Vec2 Normalized() const {
    float l = Length();
    return l > kEpsilon ? Vec2{x / l, y / l} : Vec2{};
  }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  static constexpr Vec2 Up() { return {0, 1}; }
  static constexpr Vec2 Down() { return {0, -1}; }
  static constexpr Vec2 Left() { return {-1, 0}; }
  static constexpr Vec2 Right() { return {1, 0}; }
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}
constexpr float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// The z part of the 3D cross product: positive when b lies counter-clockwise from a, so (1, 0)
// with (0, 1) gives 1, and swapping them gives -1.
constexpr float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
inline float Distance(Vec2 a, Vec2 b) {
  return (a - b).Length();
}
// Unsigned angle between two directions in degrees (0..180).
float Angle(Vec2 from, Vec2 to);

// Converts implicitly to and from Vec2. Going to Vec2 drops z without notice, so a Vec3 passed
// where a Vec2 is expected loses its depth.
struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr Vec2 xy() const { return {x, y}; }
  constexpr operator Vec2() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    // Zero instead of NaN for a degenerate vector; Quat::AngleAxis and Quat::FromToRotation then
    // end up with no rotation.
    return l > kEpsilon ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Order matters: x cross y is +z, y cross x is -z. Parallel vectors give zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Multiplies component by component; SceneObject::ComputeWorld combines parent and local scale
// with it.
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
  return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
  return (a - b).Length();
}

// Rotation quaternion (x, y, z, w). Kept normalised by every operation that writes one.
struct Quat {
  // The default w of 1 makes a default-constructed Quat the identity.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  // Stores the four values as given, without normalising them.
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  // Rotation of `degrees` about a (unit) axis.
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Rotation from Euler angles in degrees, applied z, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }
  // The rotation that turns direction `from` onto direction `to`.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  // Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  Quat Normalized() const;
  // The conjugate, which undoes the rotation only at unit length: for (0, 0, 0, 2) the product
  // with its inverse has w = 4, not 1.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  // Inline: the transform maths multiplies quaternions for every moved object every frame.
  constexpr Quat operator*(const Quat& o) const {
    // a * b turns by b first and then by a. The product is not renormalised here, so callers that
    // chain or store products call Normalized() to stop rounding from building up.
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Rotates v.
  constexpr Vec3 operator*(Vec3 v) const {
    // Gives the same result as q * v * inverse(q) for a unit quaternion, with two cross products.
    // For 90 degrees about z and v = (1, 0, 0), t is about (0, 1.414, 0), t * w adds (0, 1, 0) and
    // the last term adds (-1, 0, 0), leaving (0, 1, 0).
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
  }
  // q and -q are the same rotation but compare unequal.
  constexpr bool operator==(const Quat&) const = default;
};

// Defaults to opaque white, which leaves another colour unchanged when multiplied. Channels are
// not clamped, so values above 1 survive.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
};

// Axis-aligned box in world units.
struct Bounds2 {
  // min must not exceed max on either axis; nothing checks this, and a reversed box contains no
  // point. The default box is the single point (0, 0).
  Vec2 min, max;
  constexpr Vec2 Center() const { return (min + max) * 0.5f; }
  constexpr Vec2 Size() const { return max - min; }
  // Half the size: a box from (0, 0) to (4, 2) has extents (2, 1).
  constexpr Vec2 Extents() const { return (max - min) * 0.5f; }
  // Edges count as inside.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // Boxes that only touch count as overlapping, such as 0..1 and 1..2 on x with a shared y range.
  constexpr bool Overlaps(const Bounds2& o) const {
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y;
  }
};

namespace mathf {
// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
// t outside 0..1 stops at the ends: from 10 to 20, t = 0.25 gives 12.5 and t = 1.5 gives 20.
constexpr float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// Extrapolates beyond the ends: from 10 to 20, t = 1.5 gives 25.
constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline Color Lerp(Color a, Color b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
// Moves `current` towards `target` by at most `maxDelta`.
float MoveTowards(float current, float target, float maxDelta);
// The limit applies to the straight-line distance, not to each axis: from (0, 0) towards (3, 4)
// with 1 gives (0.6, 0.8). Once within reach the exact target is returned, so repeated calls
// settle without overshoot.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta);
// -1, 0 is reported as +1 (the sign convention game code relies on for facing).
constexpr float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger magnitude, about 0.001 at 1000. The tiny floor lets two
  // zeros pass the strict comparison; 0 and 1e-7 are still different.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.2e-38f * 8);
}
// Wraps an angle in degrees to (-180, 180].
float WrapAngle(float degrees);
}  // namespace mathf

}  // namespace engine
