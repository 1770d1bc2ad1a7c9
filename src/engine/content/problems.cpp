#include "engine/content/problems.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine::content {

std::string Problem::Text() const {
  std::string s;
  if (!file.empty()) s += file + ": ";
  if (!place.empty()) s += place + ": ";
  s += message;
  return s;
}

void ProblemLog::Report(Problem p) {
  if (!seen_.insert((p.level == Problem::Level::Error ? "E" : "W") + p.Text()).second) return;
  if (p.level == Problem::Level::Error) {
    ++errors_;
    log::Error(p.Text());
  } else {
    log::Warning(p.Text());
  }
  problems_.push_back(std::move(p));
}

bool ParseJson(std::string_view text, Json& out, std::string* error) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    // nlohmann's message reads "[json.exception.parse_error.101] parse error at line L,
    // column C: ..."; keep the part from "line".
    std::string what = e.what();
    size_t at = what.find("at line ");
    std::string msg = at == std::string::npos ? what : what.substr(at + 3);
    if (error) *error = msg;
    return false;
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(ss).str();
  return true;
}

static size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      char ca = static_cast<char>(std::tolower(static_cast<unsigned char>(a[i - 1])));
      char cb = static_cast<char>(std::tolower(static_cast<unsigned char>(b[j - 1])));
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (ca != cb)});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

std::string NearestName(std::string_view name, const std::vector<std::string>& names) {
  std::string best;
  size_t bestD = SIZE_MAX;
  for (const std::string& n : names) {
    size_t d = EditDistance(name, n);
    if (d < bestD) {
      bestD = d;
      best = n;
    }
  }
  return bestD <= std::max<size_t>(3, name.size() / 3) ? best : std::string();
}

std::string DidYouMean(const std::string& nearest) {
  return nearest.empty() ? std::string() : " (did you mean \"" + nearest + "\"?)";
}

std::string JsonPath(const std::string& base, std::string_view key) {
  std::string s = base + "/";
  for (char c : key) {
    if (c == '~')
      s += "~0";
    else if (c == '/')
      s += "~1";
    else
      s += c;
  }
  return s;
}

std::string JsonPath(const std::string& base, size_t index) {
  return base + "/" + std::to_string(index);
}

}  // namespace engine::content
