// Small text helpers shared by the content tools: line splitting, comments, numbers and the
// error type that names the file and line of a bad input.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bp::tools {

// An error in a content source. what() reads "file:line: message" (line 0 = whole file).
class SourceError : public std::runtime_error {
 public:
  SourceError(std::string file, int line, std::string message);

  const std::string& file() const { return file_; }
  int line() const { return line_; }
  const std::string& message() const { return message_; }

 private:
  std::string file_;
  int line_;
  std::string message_;
};

// Reads a whole file; the reader used by the parsers so tests can supply files from memory.
using FileReader = std::function<std::string(const std::string& path)>;
// Reads from disk; throws SourceError(path, 0, ...) when the file cannot be read.
std::string ReadFileOrThrow(const std::string& path);
// Writes a whole file (binary); throws std::runtime_error on failure.
void WriteFileOrThrow(const std::string& path, std::string_view data);

// Splits text into lines, accepting "\n" and "\r\n" endings.
std::vector<std::string> SplitLines(std::string_view text);
// Removes a comment: a '#' at the start of the line or after whitespace starts one, so that
// a '#' inside a word (a sharp note such as "D#4") is kept.
std::string_view StripComment(std::string_view line);
std::string_view Trim(std::string_view s);
// Splits at runs of spaces and tabs.
std::vector<std::string> SplitWords(std::string_view s);
// A copy safe to print in a message: at most `max_chars` characters, anything outside printable
// ASCII shown as \xNN.
std::string Printable(std::string_view s, size_t max_chars = 40);
// Lower-cases ASCII letters.
std::string Lower(std::string_view s);

// Strict number parsing: the whole (trimmed) string must be a finite number.
bool ParseDouble(std::string_view s, double* out);
bool ParseInt(std::string_view s, int* out);

// Joins a path relative to the directory of `base_file` (unless `path` is absolute).
std::string ResolveRelative(const std::string& base_file, const std::string& path);
// The file name without directory and without its last extension ("a/b/hero.pix" -> "hero").
std::string FileStem(const std::string& path);

}  // namespace bp::tools
