/*
 * Keeps integer preferences in memory and stores them as one JSON object. Open replaces the values
 * in memory with those of the file, dropping unsaved changes. The setters only alter memory and
 * raise dirty_; Flush does the saving and, after a failure, waits longer between tries. Write
 * fills a temporary file and renames it over the real one, so a reader finds either the old or the
 * new contents complete.
 */
#include "engine/core/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

std::string Prefs::DefaultDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as it would depend on the working directory.
  if (xdg && *xdg == '/') return std::string(xdg) + "/brightpath";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/brightpath";
  return "./brightpath-data";
}

Prefs::~Prefs() {
  if (!dirty_ || path_.empty()) return;
  std::string why;
  // Goes to Write and not Flush, so a running retry delay cannot block this last attempt.
  if (Write(&why)) {
    if (failures_ > 0) log::Info("Saved preferences to " + path_ + " at last");
    return;
  }
  log::Error("Could not save preferences to " + path_ + " before closing: " + why +
             "; the changes since the last save are lost");
}

double Prefs::Now() const {
  if (clock_) return clock_();
  // The steady clock does not jump when the system time is set, so retry delays stay true.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Prefs::Open(std::string path) {
  path_ = std::move(path);
  values_.clear();
  dirty_ = false;
  failures_ = 0;
  backoff_ = nextTry_ = 0;
  std::error_code ec;
  // A save killed between writing the temporary file and renaming it leaves the file behind;
  // the store itself is still the previous complete version.
  const std::string tmp = path_ + ".tmp";
  if (fs::is_regular_file(tmp, ec) && fs::remove(tmp, ec))
    log::Info("Removed " + tmp + ", left by an interrupted save");
  // A missing file is a normal first start and not damage: the store stays empty.
  if (!fs::exists(path_, ec)) return;
  std::ifstream in(path_, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string reason;
  if (!in && !in.eof()) reason = "unreadable";
  // The last argument turns exceptions off; bad text yields a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (reason.empty() && (j.is_discarded() || !j.is_object())) reason = "not a JSON object";
  if (reason.empty()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!it->is_number_integer()) {
        reason = "value of \"" + it.key() + "\" is not an integer";
        break;
      }
      // Read into a wider type first, so that 3000000000 is refused and not cut down to some other
      // int.
      long long v = it->get<long long>();
      if (v < INT32_MIN || v > INT32_MAX) {
        reason = "value of \"" + it.key() + "\" is out of range";
        break;
      }
      values_[it.key()] = static_cast<int>(v);
    }
  }
  if (reason.empty()) return;
  // One bad entry rejects the file as a whole, including the entries already read before it.
  values_.clear();
  // Never over an earlier damaged copy (two in the same second get -2, -3 ...).
  const std::string stem =
      path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
  std::string aside = stem;
  // symlink_status also sees a link whose target is gone, a name that exists would miss and the
  // rename would replace.
  for (int n = 2; fs::symlink_status(aside, ec).type() != fs::file_type::not_found && n < 1000;
       ++n)
    aside = stem + "-" + std::to_string(n);
  fs::rename(path_, aside, ec);
  log::Warning("Preferences file " + path_ + " is damaged (" + reason + "); " +
               (ec ? "could not move it aside" : "moved it to " + aside) +
               " and starting from the defaults");
}

int Prefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void Prefs::SetInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // Setting the same value again leaves dirty_ alone and so causes no disk write.
  if (it != values_.end() && it->second == value) return;
  values_[std::string(key)] = value;
  dirty_ = true;
}

bool Prefs::HasKey(std::string_view key) const {
  return values_.find(key) != values_.end();
}

void Prefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void Prefs::DeleteAll() {
  // Memory can be empty while a file is still there; marking the store dirty makes the next save
  // replace that file with an empty object.
  if (values_.empty() && !path_.empty() && fs::exists(path_)) {
    dirty_ = true;
    return;
  }
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

static bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write may take only part of the data, so the loop goes on from what was accepted and repeats
    // a call interrupted by a signal.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Prefs::Flush() {
  if (!dirty_ || path_.empty()) {
    // Without a path there is nowhere to save, so the flag is dropped and the call counts as a
    // success.
    dirty_ = dirty_ && !path_.empty();
    return true;
  }
  const double now = Now();
  // Until the delay is over this returns false without touching the disk, so frequent calls are
  // cheap.
  if (failures_ > 0 && now < nextTry_) return false;
  std::string why;
  if (Write(&why)) {
    if (failures_ > 0)
      log::Info("Saved preferences to " + path_ + " again after " + std::to_string(failures_) +
                (failures_ == 1 ? " failed attempt" : " failed attempts"));
    failures_ = 0;
    backoff_ = 0;
    return true;
  }
  // Only the first failure of a row is logged; the count is reported once saving works again.
  if (failures_ == 0)
    log::Error("Could not save preferences to " + path_ + ": " + why +
               "; keeping them in memory and trying again");
  ++failures_;
  // The waits are 1, 2, 4, 8, 16 and then 30 seconds.
  backoff_ = std::min(30.0, backoff_ > 0 ? backoff_ * 2 : 1.0);
  nextTry_ = now + backoff_;
  return false;
}

bool Prefs::Write(std::string* error) {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : values_) j[k] = v;
  // The replace handler substitutes invalid UTF-8 in keys, where dump would otherwise throw.
  std::string data = j.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  fs::path p(path_);
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // The data must reach the disk before the rename, or a power loss could leave the real name on
  // an incomplete file.
  bool ok = fd >= 0 && WriteAll(fd, data) && ::fsync(fd) == 0;
  // Saved at once, because the close below may overwrite errno.
  int err = ok ? 0 : errno;
  // close can report a late write error, but it must not hide an earlier one.
  if (fd >= 0 && ::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    if (error) *error = std::strerror(err);
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A failure here is ignored, since the new file is already in place.
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  // Cleared only after success, so a failed save leaves the changes pending for the next Flush.
  dirty_ = false;
  ++writes_;
  return true;
}

}  // namespace engine
