/*
 * Formats numbers as text without consulting the locale for the shortest forms, and with a set
 * count of decimals or digits for the others.
 */
#include "engine/core/format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace engine::fmt {

namespace {
// Stays a template so that a float is never widened: 0.1f gives "0.1", but as a double it would
// give "0.10000000149011612". Negative zero equals 0 and prints "0".
template <class F>
std::string Shortest(F v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string Float(float v) {
  return Shortest(v);
}
std::string Double(double v) {
  return Shortest(v);
}

// The nudge of 1e-9 makes up for binary error: 1.005 * 100 is just under 100.5, yet Fixed(1.005,
// 2) gives "1.01".
std::string Fixed(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  double scale = std::pow(10.0, decimals);
  // Round half away from zero on the decimal text, as the game's number formats do.
  double r = std::round(v * scale + (v >= 0 ? 1e-9 : -1e-9)) / scale;
  if (r == 0) r = 0;  // no "-0.0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  return buf;
}

// The sign isn't counted in the width: Padded(-7, 2) gives "-07".
std::string Padded(long long v, int width) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
  return v < 0 ? "-" + digits : digits;
}

}  // namespace engine::fmt
