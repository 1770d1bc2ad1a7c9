// Content problems: what the loaders report (file, place, message) and small helpers for
// reading JSON files with line/column errors and for "did you mean" suggestions.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/kinds.h"

namespace engine::content {

struct Problem {
  enum class Level { Warning, Error };
  Level level = Level::Error;
  std::string file;   // pack-relative file ("" for the pack itself)
  std::string place;  // JSON path ("/objects/0/name") or "line 3, column 13"; may be empty
  std::string message;
  // "file: place: message" (the parts that are present).
  std::string Text() const;
};

// Collects problems and writes each to the engine log as it is reported.
class ProblemLog {
 public:
  void Report(Problem p);
  void Error(std::string file, std::string place, std::string message) {
    Report({Problem::Level::Error, std::move(file), std::move(place), std::move(message)});
  }
  void Warning(std::string file, std::string place, std::string message) {
    Report({Problem::Level::Warning, std::move(file), std::move(place), std::move(message)});
  }
  const std::vector<Problem>& All() const { return problems_; }
  size_t ErrorCount() const { return errors_; }
  void Clear() {
    problems_.clear();
    seen_.clear();
    errors_ = 0;
  }

 private:
  std::vector<Problem> problems_;
  std::set<std::string> seen_;  // a file shared by several others is reported once
  size_t errors_ = 0;
};

// The deepest nesting of lists and objects a content file may use. Deeper files are refused
// before they are parsed: copying, printing and building a value recurse once per level.
inline constexpr int kMaxJsonDepth = 128;

// Parses JSON text; on a syntax error, or values nested deeper than `maxDepth`, fills `error`
// with "line L, column C: what" and returns false. Never throws.
bool ParseJson(std::string_view text, Json& out, std::string* error,
               int maxDepth = kMaxJsonDepth);
// A short, escaped excerpt of a value for error messages.
inline std::string Excerpt(const Json& v) {
  return detail::JsonExcerpt(v);
}
// Reads a whole file into `out`; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);
// The name in `names` closest to `name` (edit distance), or "" when none is close.
std::string NearestName(std::string_view name, const std::vector<std::string>& names);
// " (did you mean \"x\"?)" for a non-empty nearest name, else "".
std::string DidYouMean(const std::string& nearest);
// o[key] when `o` is an object and the value has T's JSON kind (number, boolean, string), else
// `fallback`. Never throws, unlike Json::value.
template <class T>
T JsonValue(const Json& o, const char* key, T fallback) {
  if (!o.is_object()) return fallback;
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->template get<bool>() : fallback;
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (!it->is_number()) return fallback;
    if constexpr (std::is_unsigned_v<T>)
      if (it->is_number_integer() && it->template get<long long>() < 0) return fallback;
    return it->template get<T>();
  } else {
    return it->is_string() ? it->template get<std::string>() : fallback;
  }
}
inline std::string JsonValue(const Json& o, const char* key, const char* fallback) {
  return JsonValue<std::string>(o, key, std::string(fallback));
}

// Appends a JSON-pointer segment ("/" + key with ~ and / escaped).
std::string JsonPath(const std::string& base, std::string_view key);
std::string JsonPath(const std::string& base, size_t index);

}  // namespace engine::content
