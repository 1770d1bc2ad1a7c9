// The preference store: persistent integers by key, written atomically to one file.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  // An in-memory store; Open() binds it to a file.
  Prefs() = default;
  // Loads `path` (a missing file is an empty store; a damaged one is moved aside with a
  // warning and the store starts empty). Later writes go to `path`.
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
  // Returns false (with an error logged) when the write failed; the values stay in memory.
  bool Flush();
  // How many times Flush() has written the file so far (a front end that must copy the file
  // somewhere durable after each write compares this between frames).
  int Writes() const { return writes_; }

  // The default folder: $XDG_DATA_HOME/brightpath, else ~/.local/share/brightpath.
  static std::string DefaultDir();

 private:
  std::map<std::string, int, std::less<>> values_;
  std::string path_;
  bool dirty_ = false;
  int writes_ = 0;
};

}  // namespace engine
