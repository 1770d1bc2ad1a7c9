/*
 * Sends each log line first to stderr, if the current engine's console switch is on, and then to
 * the registered sinks. Info, Warning and Error all end in Write. LogCapture is itself a sink: it
 * adds itself when built, stores copies of the lines, and removes itself when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"

namespace engine {

namespace {
struct Sink {
  int id;
  std::function<void(LogLevel, std::string_view)> fn;
};
// The sinks are the process's (a test's capture sees every engine); the console switch is the
// engine's.
struct LogState {
  std::vector<Sink> sinks;
  int nextId = 1;
};
// Built on first use, so a sink can be added while other static objects are still being set up.
LogState& State() {
  static LogState s;
  return s;
}
struct ConsoleSwitch {
  bool on = true;
};
bool& Console() {
  return Engine::CurrentService<ConsoleSwitch>().on;
}
}  // namespace

const char* LogLevelName(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

namespace log {
void Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (Console()) {
    // A string_view need not end in a null character, so its length is passed along with the
    // pointer.
    std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                 text.data());
  }
  for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i].fn(level, text);
}
void Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Error(std::string_view text) {
  Write(LogLevel::Error, text);
}
int AddSink(std::function<void(LogLevel, std::string_view)> sink) {
  LogState& s = State();
  s.sinks.push_back({s.nextId, std::move(sink)});
  // Ids only count up, so removing a sink does not hand its id to a later one.
  return s.nextId++;
}
void RemoveSink(int id) {
  auto& v = State().sinks;
  v.erase(std::remove_if(v.begin(), v.end(), [id](const Sink& s) { return s.id == id; }), v.end());
}
void SetConsole(bool on) {
  Console() = on;
}
}  // namespace log

LogCapture::LogCapture() {
  // The sink holds this object's address, which is why LogCapture cannot be copied and must
  // unregister in its destructor.
  id_ = log::AddSink([this](LogLevel l, std::string_view t) {
    lines_.push_back({l, std::string(t)});
  });
}
LogCapture::~LogCapture() {
  log::RemoveSink(id_);
}

bool LogCapture::Has(std::string_view text) const {
  return Count(text) > 0;
}

bool LogCapture::Contains(std::string_view part) const {
  for (auto& l : lines_)
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (auto& l : lines_)
    if (l.text == text) ++n;
  return n;
}

}  // namespace engine
