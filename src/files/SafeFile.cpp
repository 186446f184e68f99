#include "files/SafeFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/InOutError.h"

namespace {

// The names of the named temporaries that exist or are about to, for the signal
// handler to remove. Fixed slots, so that the handler neither allocates nor locks: a
// slot is claimed, filled and then marked pending; the handler reads only pending slots.
class TPendingNames {
 public:
  // The slot holding name, or -1 when all are taken or the name is too long.
  int Add(const std::string& name) noexcept {
    if (name.size() >= PATH_MAX) return -1;
    for (int i = 0; i < Slots; ++i) {
      int expected = Free;
      if (slots_[i].State.compare_exchange_strong(expected, Filling, std::memory_order_acquire)) {
        std::memcpy(slots_[i].Name, name.c_str(), name.size() + 1);
        slots_[i].State.store(Pending, std::memory_order_release);
        return i;
      }
    }
    return -1;
  }
  void Remove(int slot) noexcept {
    if (slot >= 0) slots_[slot].State.store(Free, std::memory_order_release);
  }
  // Async-signal-safe: unlink only.
  void UnlinkAll() noexcept {
    for (auto& slot : slots_)
      if (slot.State.load(std::memory_order_acquire) == Pending) unlink(slot.Name);
  }

 private:
  enum : int { Free, Filling, Pending };
  static constexpr int Slots = 64;  // far more than saves that run at once
  struct TSlot {
    std::atomic<int> State{Free};
    char Name[PATH_MAX];
  };
  static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the slots");
  TSlot slots_[Slots];
};

TPendingNames PendingNames;

constexpr int CleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

void RemoveTemporariesAndDie(int signal) {
  PendingNames.UnlinkAll();
  // The default action ends the program as the signal would have: it arrives again
  // as soon as the handler returns and unblocks it.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

int OpenUnnamedInFolder(const std::string& folder) {
  return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}

// The answers of a file system that has no unnamed files.
bool UnnamedRefused(int err) { return err == EOPNOTSUPP || err == EISDIR || err == EINVAL; }

// A folder that may not be written, where the file itself may be.
bool FolderRefused(int err) { return err == EACCES || err == EPERM; }

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

std::string DescriptorPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A short name, unique in the folder, so that a long target name still fits.
std::string TemporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + ".wobbletrone-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// The existing file a name leads to, every symbolic link in its path resolved.
std::string ExistingTarget(const std::string& FileName) {
  if (!IsLink(FileName)) return FileName;
  char* real = realpath(FileName.c_str(), nullptr);
  if (!real) RaiseInOutError(errno, FileName);
  std::string result(real);
  std::free(real);
  return result;
}

// Where a name that leads to no file would be created: the name itself, or where its
// dangling symbolic links lead; a link's relative target counts from the link's folder.
std::string NewTarget(const std::string& FileName) {
  constexpr int MaxLinks = 40;  // as many as the system follows in a path
  std::string path = FileName;
  for (int links = 0; IsLink(path); ++links) {
    if (links == MaxLinks) RaiseInOutError(ELOOP, FileName);
    char link[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), link, sizeof link);
    if (length < 0) RaiseInOutError(errno, FileName);
    if (static_cast<std::size_t>(length) == sizeof link) RaiseInOutError(ENAMETOOLONG, FileName);
    const std::string next(link, static_cast<std::size_t>(length));
    path = next.front() == '/' ? next : FolderOf(path) + next;
  }
  return path;
}

}  // namespace

int (*OpenUnnamedFile)(const std::string& folder) = OpenUnnamedInFolder;

void InstallFileSignalHandling() {
  struct sigaction cleanup {};
  cleanup.sa_handler = RemoveTemporariesAndDie;
  sigemptyset(&cleanup.sa_mask);
  for (int signal : CleanedSignals) sigaddset(&cleanup.sa_mask, signal);
  for (int signal : CleanedSignals) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
      sigaction(signal, &cleanup, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

TSafeFile::TSafeFile(const std::string& FileName) {
  if (FileName.empty()) throw EInOutError(ioInvalidFilename);
  struct stat info {};
  if (stat(FileName.c_str(), &info) != 0) {
    if (errno != ENOENT) RaiseInOutError(errno, FileName);
    target_ = NewTarget(FileName);
    folder_ = FolderOf(target_);
    OpenReplacement(false, info);
    return;
  }
  if (S_ISDIR(info.st_mode)) throw EInOutError(ioAccessDenied);
  if (!S_ISREG(info.st_mode)) {
    // A device or pipe has no content to keep. Opened by the name given, which may be
    // a link of /proc's own (/dev/stdout) that leads to no name.
    target_ = FileName;
    fd_ = open(FileName.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) RaiseInOutError(errno, FileName);
    mode_ = TMode::Stream;
    return;
  }
  target_ = ExistingTarget(FileName);
  folder_ = FolderOf(target_);
  // The target must be writable itself, not only its folder; the same descriptor
  // writes it in place where a replacement cannot take its place.
  const int existing = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (existing < 0) RaiseInOutError(errno, target_);
  // A rename would split the hard links from the new content.
  if (info.st_nlink == 1) {
    try {
      if (OpenReplacement(true, info)) {
        close(existing);
        return;
      }
    } catch (...) {
      close(existing);
      throw;
    }
  }
  fd_ = existing;
  mode_ = TMode::InPlace;
}

// Creates the temporary that replaces the target. With an existing target (old), false
// when the folder refuses it or it could not keep the target's owner and group.
bool TSafeFile::OpenReplacement(bool exists, const struct stat& old) {
  fd_ = OpenUnnamedFile(folder_);
  mode_ = TMode::Unnamed;
  if (fd_ >= 0 && access(DescriptorPath(fd_).c_str(), F_OK) != 0) {
    // Without /proc the file could not be given a name later.
    close(fd_);
    fd_ = -1;
    errno = EOPNOTSUPP;
  }
  if (fd_ < 0 && UnnamedRefused(errno)) {
    fd_ = CreateNamedTemporary();
    mode_ = TMode::Named;
  }
  if (fd_ < 0) {
    if (exists && FolderRefused(errno)) return false;
    RaiseInOutError(errno, target_);
  }
  if (!exists) return true;
  struct stat created {};
  if (fstat(fd_, &created) != 0 || created.st_uid != old.st_uid || created.st_gid != old.st_gid) {
    if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
      Discard();
      return false;
    }
  }
  (void)!fchmod(fd_, old.st_mode & 07777);  // after the owner: a chown clears set-id bits
  return true;
}

// The name is pending before the file exists, so that no signal can leave it behind.
int TSafeFile::CreateNamedTemporary() {
  for (;;) {
    const std::string name = TemporaryName(folder_);
    pending_ = PendingNames.Add(name);
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      temporary_ = name;
      return fd;
    }
    const int err = errno;
    PendingNames.Remove(pending_);
    pending_ = -1;
    if (err != EEXIST) {
      errno = err;
      return -1;
    }
  }
}

// Gives the unnamed temporary its name, pending first like a named one's.
void TSafeFile::LinkTemporary() {
  const std::string source = DescriptorPath(fd_);
  for (;;) {
    const std::string name = TemporaryName(folder_);
    pending_ = PendingNames.Add(name);
    if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      mode_ = TMode::Named;
      return;
    }
    const int err = errno;
    PendingNames.Remove(pending_);
    pending_ = -1;
    if (err != EEXIST) Fail(err);
  }
}

TSafeFile::~TSafeFile() { Discard(); }

void TSafeFile::Discard() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
  PendingNames.Remove(pending_);
  pending_ = -1;
}

void TSafeFile::Fail(int err) {
  Discard();
  RaiseInOutError(err, target_);
}

void TSafeFile::Write(const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t written = write(fd_, bytes, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    if (written == 0) {
      Discard();
      throw EInOutError(ioDiskFull);
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    written_ += written;
  }
}

void TSafeFile::Commit() {
  if (mode_ == TMode::InPlace && ftruncate(fd_, written_) != 0) Fail(errno);
  if (mode_ != TMode::Stream && fsync(fd_) != 0) Fail(errno);
  if (mode_ == TMode::Unnamed) LinkTemporary();
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) Fail(errno);
  if (mode_ != TMode::Named) return;
  if (rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  temporary_.clear();
  PendingNames.Remove(pending_);
  pending_ = -1;
  SyncFolder();
}

// Makes the rename itself durable. A folder that cannot be opened for reading or a file
// system that cannot sync folders has nothing more to offer once the file is in place.
void TSafeFile::SyncFolder() {
  const int folder = open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return;
  const int synced = fsync(folder);
  const int err = errno;
  close(folder);
  if (synced != 0 && err != EINVAL && err != EROFS) RaiseInOutError(err, target_);
}
