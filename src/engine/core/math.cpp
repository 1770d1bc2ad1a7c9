/*
 * Works out the angle, quaternion and stepping maths behind the declarations in math.h. Angles go
 * in and out in degrees and become radians just around the trigonometric calls. Quaternion
 * builders finish with Normalized(), which Inverse() and vector rotation depend on.
 */
#include "engine/core/math.h"

namespace engine {

float Angle(Vec2 from, Vec2 to) {
  float denom = std::sqrt(from.SqrLength() * to.SqrLength());
  if (denom < 1e-15f) return 0;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  float d = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
  return std::acos(d) * kRad2Deg;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float half = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(half);
  return Quat{a.x * s, a.y * s, a.z * s, std::cos(half)}.Normalized();
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied in the order z, x, y: q = qy * qx * qz.
  Quat qx = AngleAxis(xDeg, {1, 0, 0});
  Quat qy = AngleAxis(yDeg, {0, 1, 0});
  Quat qz = AngleAxis(zDeg, {0, 0, 1});
  return (qy * qx * qz).Normalized();
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 f = from.Normalized(), t = to.Normalized();
  float d = Dot(f, t);
  if (d >= 1.0f - 1e-6f) return Identity();
  // Here the cross product and 1 + d both shrink to nothing, so the formula below would have no
  // axis.
  if (d <= -1.0f + 1e-6f) {
    // Opposite directions: any perpendicular axis will do; prefer z so 2D stays 2D.
    Vec3 axis = Cross({0, 0, 1}, f).SqrLength() > 1e-6f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    return AngleAxis(180.0f, axis);
  }
  Vec3 c = Cross(f, t);
  // Normalising (cross, 1 + dot) gives the half-angle quaternion without trigonometry: x onto y
  // gives (0, 0, 1, 1), which is 90 degrees about z.
  return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative angle plus 360 can round to 360 itself, which is outside the range.
  if (r >= 360.0f - 1e-4f) r = 0;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinx = 2.0f * (w * x - y * z);
  float ex, ey, ez;
  // Near ±90 degrees x, the y and z turns share an axis, so y takes the whole turn and z is 0.
  if (std::fabs(sinx) >= 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(2.0f * (w * y - x * z), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRad2Deg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

namespace mathf {
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
  Vec2 d = target - current;
  float l = d.Length();
  if (l <= maxDelta || l < 1e-9f) return target;
  return current + d / l * maxDelta;
}
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
  Vec3 d = target - current;
  float l = d.Length();
  if (l <= maxDelta || l < 1e-9f) return target;
  return current + d / l * maxDelta;
}
float WrapAngle(float degrees) {
  // fmod leaves less than one full turn, so a single shift is enough: 270 becomes -90 and -180
  // becomes 180.
  float r = std::fmod(degrees, 360.0f);
  if (r > 180.0f) r -= 360.0f;
  if (r <= -180.0f) r += 360.0f;
  return r;
}
}  // namespace mathf

}  // namespace engine
