// The preference store: persistent integers by key, written atomically to one file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  // An in-memory store; Open() binds it to a file.
  Prefs() = default;
  // Makes a last attempt to write unsaved changes (whatever the back-off), reporting a failure.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;
  // Loads `path` (a missing file is an empty store; a damaged one is moved aside under a new
  // name, path.damaged-TIME[-N], with a warning and the store starts empty). A temporary file
  // left by an interrupted save is removed. Later writes go to `path`.
  void Open(std::string path);
  const std::string& Path() const { return path_; }

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  const std::map<std::string, int, std::less<>>& All() const { return values_; }

  bool Dirty() const { return dirty_; }
  // Writes the store if it changed: temporary file, flush to disk, rename over the old file.
  // Returns false when the write failed; the values stay in memory. After a failure the next
  // attempts wait 1, 2, 4 ... up to 30 seconds (a call before then does nothing and returns
  // false); the first failure of a run of failures is logged as an error, the success that
  // ends it as a line of information.
  bool Flush();
  // How many times Flush() has written the file so far (a front end that must copy the file
  // somewhere durable after each write compares this between frames).
  int Writes() const { return writes_; }
  // Failed saves since the last successful one.
  int Failures() const { return failures_; }
  // The clock of the back-off in seconds (tests); default: a steady clock.
  void SetClock(std::function<double()> seconds) { clock_ = std::move(seconds); }

  // The default folder: $XDG_DATA_HOME/brightpath, else ~/.local/share/brightpath.
  static std::string DefaultDir();

 private:
  std::map<std::string, int, std::less<>> values_;
  bool Write(std::string* error);
  double Now() const;

  std::string path_;
  bool dirty_ = false;
  int writes_ = 0;
  int failures_ = 0;
  double backoff_ = 0;  // seconds until the next attempt after a failure
  double nextTry_ = 0;
  std::function<double()> clock_;
};

}  // namespace engine
