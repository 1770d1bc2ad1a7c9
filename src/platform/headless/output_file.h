// Files the program writes for its user (screenshots, recordings, state dumps, logs): written
// under a temporary name next to the final one, checked, flushed to disk and renamed over it,
// so that a full disk or a crash never leaves a file cut short under the name asked for.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The name to write `path` under until it is complete: "PATH.tmp-PID", or `path` itself when it
// names a device or a pipe (/dev/stdout), which is written in place.
std::string TemporaryName(const std::string& path);

// Syncs the finished file `tmp` to disk (nothing more when it is `path` itself), runs `check` on it (when given; it returns "" when the
// file is good, else what is wrong), and renames it to `path`. On any failure `tmp` is removed,
// `path` is left as it was and false comes back with `error` naming `path` and the reason.
bool CommitFile(const std::string& tmp, const std::string& path, std::string* error,
                const std::function<std::string(const std::string&)>& check = {});

// Writes `data` to `path` through a temporary file; false with `error` set on any failure.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error);

// "" when `file` is a complete PNG (signature at the start, IEND chunk at the end).
std::string CheckPng(const std::string& file);

// Saves a picture through `save` (which writes a PNG file at the path it is given) under a
// temporary name and gives it its own once it is a whole PNG on disk. A device or pipe gets
// the checked picture copied from a temporary file of its own.
bool SaveCheckedPng(const std::function<bool(const std::string&, std::string*)>& save,
                    const std::string& path, std::string* error);

// A text file written piece by piece over a run. Every write is checked; Commit() makes it
// appear under its name. Destroyed uncommitted, it commits what it has when every write went
// through (a run that ended early keeps its log) and removes the temporary file otherwise.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the temporary file for `path`; false with `error` set when it cannot be made.
  bool Open(const std::string& path, std::string* error);
  bool IsOpen() const { return file_ != nullptr; }
  // Appends text; a failure is remembered and reported by Commit().
  void Write(std::string_view text);
  // Hands buffered text to the system (per frame, so a crash loses little).
  void Flush();
  // Flushes, syncs, closes and renames. False with `error` set when any write failed.
  bool Commit(std::string* error);
  const std::string& Path() const { return path_; }

 private:
  std::FILE* file_ = nullptr;
  std::string path_, tmp_;
  int errno_ = 0;  // first write error
};

}  // namespace platform
