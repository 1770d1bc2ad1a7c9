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

namespace {
// Content text quoted in a problem may be anything: control characters are escaped and an
// overlong part is cut, so that a hostile file cannot flood or garble the terminal.
std::string Clean(std::string s, size_t max) {
  bool plain = s.size() <= max;
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) plain = false;
  if (plain) return s;
  std::string out;
  for (size_t i = 0; i < s.size() && out.size() < max; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (out.size() >= max) {
    size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
    out.resize(cut);
    out += "...";
  }
  return out;
}
}  // namespace

void ProblemLog::Report(Problem p) {
  p.place = Clean(std::move(p.place), 300);
  p.message = Clean(std::move(p.message), 400);
  if (!seen_.insert((p.level == Problem::Level::Error ? "E" : "W") + p.Text()).second) return;
  if (p.level == Problem::Level::Error) {
    ++errors_;
    log::Error(p.Text());
  } else {
    log::Warning(p.Text());
  }
  problems_.push_back(std::move(p));
}

namespace {
// Finds the first place where lists and objects nest deeper than `limit`, scanning the text
// as JSON outside strings. Invalid text may be miscounted; the parser reports it anyway.
bool TooDeep(std::string_view text, int limit, size_t& line, size_t& column) {
  int depth = 0;
  bool inString = false, escaped = false;
  line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      else if (c == '\n')
        ++line, lineStart = i + 1;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        column = i - lineStart + 1;
        return true;
      }
    } else if (c == ']' || c == '}') {
      if (depth > 0) --depth;
    } else if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return false;
}
}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string* error, int maxDepth) {
  size_t line = 0, column = 0;
  if (TooDeep(text, maxDepth, line, column)) {
    if (error)
      *error = "line " + std::to_string(line) + ", column " + std::to_string(column) +
               ": lists and objects nested more than " + std::to_string(maxDepth) + " deep";
    return false;
  }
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
  // Names are short; a long text is no misspelling, and comparing it would cost its length
  // times every name.
  if (name.size() > 64) return {};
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
