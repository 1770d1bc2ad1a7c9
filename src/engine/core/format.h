// Value formatting as the game's texts show it: "True"/"False", shortest float text (-37.5),
// fixed decimals ("{0:0.0}"), zero-padded integers ("00").
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace engine::fmt {

inline std::string Bool(bool b) {
  return b ? "True" : "False";
}
// Shortest text that reads back as the same float: 15, -37.5, 0.1.
std::string Float(float v);
std::string Double(double v);
// Fixed number of decimals, rounding half away from zero: Fixed(2.25, 1) = "2.3".
std::string Fixed(double v, int decimals);
// Integer padded with zeros to at least `width` digits: Padded(7, 2) = "07".
std::string Padded(long long v, int width);

inline std::string ToText(std::string_view s) {
  return std::string(s);
}
inline std::string ToText(const char* s) {
  return s;
}
inline std::string ToText(const std::string& s) {
  return s;
}
inline std::string ToText(bool b) {
  return Bool(b);
}
inline std::string ToText(char c) {
  return std::string(1, c);
}
inline std::string ToText(float f) {
  return Float(f);
}
inline std::string ToText(double d) {
  return Double(d);
}
template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) std::string
    ToText(I i) {
  return std::to_string(i);
}

// Concatenates values formatted as above: Str("Gravity: ", -37.5f) = "Gravity: -37.5".
template <class... A>
std::string Str(const A&... a) {
  std::string out;
  (out += ... += ToText(a));
  return out;
}

}  // namespace engine::fmt
