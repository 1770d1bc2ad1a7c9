/*
 * Reads and writes whole files and cuts text into lines, words, numbers and paths for the
 * command-line tools. A parser typically goes from ReadFileOrThrow to SplitLines, then applies
 * StripComment, Trim and SplitWords to one line at a time. StripComment and Trim return views into
 * their argument, so the text behind them must outlive the result. The functions keep no shared
 * state; failures come back as exceptions from the file functions and as false from the number
 * parsers.
 */
#include "text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace bp::tools {

// The base class is initialised first and copies file and message into what(), so moving them into
// the members afterwards is fine.
SourceError::SourceError(std::string file, int line, std::string message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(std::move(file)),
      line_(line),
      message_(std::move(message)) {}

std::string ReadFileOrThrow(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path, 0, "cannot open file");
  std::ostringstream ss;
  ss << in.rdbuf();
  // An empty file sets failbit on ss, not badbit on in, so it returns an empty string instead of
  // an error.
  if (in.bad()) throw SourceError(path, 0, "cannot read file");
  return ss.str();
}

void WriteFileOrThrow(const std::string& path, std::string_view data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(path + ": cannot create file");
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffer, so a write error that shows up only then is still caught by the
  // check below.
  out.close();
  if (!out) throw std::runtime_error(path + ": cannot write file");
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      // Text that ends in '\n' gets no extra empty line: "a\n" gives one line, while "a\n\nb"
      // gives three.
      if (start < text.size()) lines.emplace_back(text.substr(start));
      break;
    }
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  // A last line without '\n' left the loop before its '\r' could be removed.
  if (!lines.empty() && !lines.back().empty() && lines.back().back() == '\r') {
    lines.back().pop_back();
  }
  return lines;
}

std::string_view StripComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::string_view Trim(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

std::vector<std::string> SplitWords(std::string_view s) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

std::string Printable(std::string_view s, size_t max_chars) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // The limit counts input bytes, and one escaped byte takes four characters of output. A string
    // of exactly max_chars bytes gets no "...".
    if (i == max_chars) {
      out += "...";
      break;
    }
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 32 && c < 127) {
      out += static_cast<char>(c);
    } else {
      static const char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool ParseDouble(std::string_view s, double* out) {
  // strtod needs a terminated string, which a view does not promise. On failure *out keeps its old
  // value.
  std::string str(Trim(s));
  if (str.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(str.c_str(), &end);
  // The end test rejects trailing text such as "1.5x", and isfinite rejects "inf" and "nan", which
  // strtod accepts.
  if (errno != 0 || end != str.c_str() + str.size() || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

bool ParseInt(std::string_view s, int* out) {
  std::string str(Trim(s));
  if (str.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long v = std::strtol(str.c_str(), &end, 10);
  // The explicit range matters where long is 64 bits wide; -2147483648 is refused too.
  if (errno != 0 || end != str.c_str() + str.size() || v < -2147483647L || v > 2147483647L) {
    return false;
  }
  *out = static_cast<int>(v);
  return true;
}

std::string ResolveRelative(const std::string& base_file, const std::string& path) {
  std::filesystem::path p(path);
  if (p.is_absolute()) return path;
  std::filesystem::path dir = std::filesystem::path(base_file).parent_path();
  // Normalising works on the text alone, without touching the disk: base "a/b/song.txt" with
  // "../x.wav" gives "a/x.wav".
  return (dir / p).lexically_normal().string();
}

std::string FileStem(const std::string& path) {
  return std::filesystem::path(path).stem().string();
}

}  // namespace bp::tools
