#include "files/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "files/InOutError.h"

namespace {

std::string FolderPrefix(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a symbolic link leads to, or the name itself.
std::string Resolved(const std::string& FileName) {
  struct stat link {};
  if (lstat(FileName.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return FileName;
  char* real = realpath(FileName.c_str(), nullptr);
  if (!real) return FileName;
  std::string result(real);
  std::free(real);
  return result;
}

// A short name, unique in the folder, so that a long target name still fits.
int CreateTemporary(const std::string& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const std::string prefix = FolderPrefix(target) + ".wobbletrone-" + std::to_string(getpid()) + "-";
  for (;;) {
    name = prefix + std::to_string(counter++) + ".tmp";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
}

}  // namespace

TSafeFile::TSafeFile(const std::string& FileName) : target_(FileName) {
  struct stat info {};
  if (stat(FileName.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) throw EInOutError(ioAccessDenied);
    if (!S_ISREG(info.st_mode)) {
      // A device or pipe has no content to keep: write it in place.
      fd_ = open(FileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) RaiseInOutError(errno, FileName);
      return;
    }
    target_ = Resolved(FileName);
    // The target must be writable itself, not only its folder.
    const int probe = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) RaiseInOutError(errno, FileName);
    close(probe);
  } else if (errno != ENOENT) {
    RaiseInOutError(errno, FileName);
  }
  fd_ = CreateTemporary(target_, temporary_);
  if (fd_ < 0) {
    const int err = errno;
    temporary_.clear();
    RaiseInOutError(err, FileName);
  }
  if (S_ISREG(info.st_mode)) {
    // The replacement keeps the owner and permissions of the file it replaces, where allowed.
    (void)!fchown(fd_, info.st_uid, info.st_gid);
    (void)!fchmod(fd_, info.st_mode & 07777);
  }
}

TSafeFile::~TSafeFile() { Discard(); }

void TSafeFile::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

void TSafeFile::Write(const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      Discard();
      RaiseInOutError(err, target_);
    }
    if (written == 0) {
      Discard();
      throw EInOutError(ioDiskFull);
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
}

void TSafeFile::Commit() {
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) {
    const int err = errno;
    Discard();
    RaiseInOutError(err, target_);
  }
  if (temporary_.empty()) return;
  if (rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int err = errno;
    Discard();
    RaiseInOutError(err, target_);
  }
  temporary_.clear();
}
