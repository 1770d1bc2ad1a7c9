// The engine log: information, warning and error lines, with sinks (console, file, tests).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
const char* LogLevelName(LogLevel l);

namespace log {
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);
// Adds a sink; returns an id for RemoveSink. Sinks are called in the order added.
int AddSink(std::function<void(LogLevel, std::string_view)> sink);
void RemoveSink(int id);
// Whether lines also go to stderr (on by default).
void SetConsole(bool on);
}  // namespace log

// Records every log line while it exists (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  // True when some line has exactly this text (at any level).
  bool Has(std::string_view text) const;
  // True when some line contains `part`.
  bool Contains(std::string_view part) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
