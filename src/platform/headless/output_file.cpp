/*
 * Writes output so that a regular file shows up under its final name once its content is complete.
 * OutputFile opens the temporary name, takes text and remembers the first write error; Commit
 * closes the file and passes it to CommitFile, which syncs it, runs an optional check and renames
 * it. WriteFileAtomically takes that whole path for one block of data, and SaveCheckedPng takes it
 * for a picture made by a callback. For a device or pipe the temporary and final names are equal,
 * and CommitFile uses that equality to leave out the sync, rename and unlink.
 */
#include "platform/headless/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

namespace {
namespace fs = std::filesystem;

// An error code of 0 is reported as EIO, so a failure without errno still gives a message.
std::string Reason(int err) {
  return std::strerror(err ? err : EIO);
}

// Makes the rename durable (best effort: some file systems refuse to sync a folder).
void SyncFolderOf(const std::string& path) {
  const fs::path p(path);
  const std::string dir = p.has_parent_path() ? p.parent_path().string() : ".";
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

std::string TemporaryName(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) return path;
  return path + ".tmp-" + std::to_string(::getpid());
}

bool CommitFile(const std::string& tmp, const std::string& path, std::string* error,
                const std::function<std::string(const std::string&)>& check) {
  const bool inPlace = tmp == path;
  auto fail = [&](const std::string& why) {
    if (!inPlace) ::unlink(tmp.c_str());
    if (error) *error = path + ": " + why;
    return false;
  };
  if (inPlace) return true;  // a device or pipe: the writes were checked as they went
  const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail("cannot write the file: " + Reason(errno));
  // Delayed allocation may report a full disk only here.
  const bool synced = ::fsync(fd) == 0;
  // Kept before close, which may overwrite errno.
  const int syncErr = errno;
  ::close(fd);
  // EINVAL and EROFS mean that the file system cannot sync this file, so they do not count as a
  // write failure.
  if (!synced && syncErr != EINVAL && syncErr != EROFS)
    return fail("cannot write the file: " + Reason(syncErr));
  if (check) {
    const std::string bad = check(tmp);
    if (!bad.empty()) return fail(bad);
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0)
    return fail("cannot put the file in place: " + Reason(errno));
  SyncFolderOf(path);
  return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error) {
  OutputFile f;
  if (!f.Open(path, error)) return false;
  f.Write(data);
  return f.Commit(error);
}

std::string CheckPng(const std::string& file) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (!f) return "cannot read the image back: " + Reason(errno);
  unsigned char head[8] = {}, tail[12] = {};
  bool ok = std::fread(head, 1, 8, f) == 8 && std::memcmp(head, kSignature, 8) == 0;
  // A file cut short lacks the 12-byte IEND chunk at its very end; one shorter than 12 bytes fails
  // at the seek.
  ok = ok && std::fseek(f, -12, SEEK_END) == 0 && std::fread(tail, 1, 12, f) == 12 &&
       std::memcmp(tail, kEnd, 12) == 0;
  std::fclose(f);
  return ok ? std::string() : "the image was not written completely (is the disk full?)";
}

bool SaveCheckedPng(const std::function<bool(const std::string&, std::string*)>& save,
                    const std::string& path, std::string* error) {
  // Equal names mark a device, which cannot be read back for checking, so the picture goes to a
  // regular file in the temp folder first.
  const bool device = TemporaryName(path) == path;
  const std::string tmp =
      device ? TemporaryName((fs::temp_directory_path() / "brightpath-picture.png").string())
             : TemporaryName(path);
  std::string why;
  if (!save(tmp, &why)) {
    ::unlink(tmp.c_str());
    if (error) *error = path + ": " + why;
    return false;
  }
  if (!device) return CommitFile(tmp, path, error, CheckPng);
  why = CheckPng(tmp);
  std::string bytes;
  if (why.empty()) {
    std::ifstream in(tmp, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ::unlink(tmp.c_str());
  if (!why.empty()) {
    if (error) *error = path + ": " + why;
    return false;
  }
  return WriteFileAtomically(path, bytes, error);
}

OutputFile::~OutputFile() {
  // After Commit file_ is null, so a committed file is not committed again here.
  if (!file_) return;
  std::string ignored;
  Commit(&ignored);
}

bool OutputFile::Open(const std::string& path, std::string* error) {
  path_ = path;
  tmp_ = TemporaryName(path);
  errno_ = 0;
  file_ = std::fopen(tmp_.c_str(), "wb");
  if (!file_) {
    if (error) *error = path + ": cannot write the file: " + Reason(errno);
    return false;
  }
  return true;
}

void OutputFile::Write(std::string_view text) {
  if (!file_ || errno_ || text.empty()) return;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) errno_ = errno ? errno : EIO;
}

void OutputFile::Flush() {
  if (file_ && !errno_ && std::fflush(file_) != 0) errno_ = errno ? errno : EIO;
}

bool OutputFile::Commit(std::string* error) {
  if (!file_) {
    if (error) *error = path_ + ": the file was never opened";
    return false;
  }
  Flush();
  if (std::ferror(file_) && !errno_) errno_ = EIO;
  // fclose writes out what is left and can fail itself, so the result is judged after it; the
  // handle is gone either way.
  if (std::fclose(file_) != 0 && !errno_) errno_ = errno ? errno : EIO;
  file_ = nullptr;
  if (errno_) {
    if (tmp_ != path_) ::unlink(tmp_.c_str());
    if (error) *error = path_ + ": cannot write the file: " + Reason(errno_);
    return false;
  }
  return CommitFile(tmp_, path_, error);
}

}  // namespace platform
