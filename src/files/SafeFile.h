#pragma once
// TSafeFile: a file that is replaced in full or not at all. The bytes go to a new
// temporary file in the target's folder, unnamed where the file system allows it, which
// takes the target's name only after every write, a sync to the disk and the close
// succeeded; the folder is synced after the rename, so a replacement that reported
// success survives a power cut. On any failure the temporary is removed and the target
// keeps every byte it had. Failures raise EInOutError.
//
// Where a rename cannot replace the file as it is (the folder may not be written,
// another user's file in a sticky folder, a file whose owner a replacement could not
// keep, a file with several hard links), the file itself is written in place: from its
// first byte, cut to the new length at the commit. A failure then leaves the bytes
// written before it. Devices and pipes are written in place as well.
//
// A symbolic link is followed to the file it leads to, also when that file does not
// exist yet (it is created there), as a shell's redirection does.
#include <sys/stat.h>

#include <cstddef>
#include <string>

class TSafeFile {
 public:
  // Checks that the target may be written (an existing read-only file or a folder
  // gives "File access denied", an empty name "Invalid filename") and creates the
  // temporary file, or opens the target where it is written in place.
  explicit TSafeFile(const std::string& FileName);
  // Without a successful Commit: removes the temporary file.
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  // Writes the block with one system call; one that stores fewer bytes is followed
  // up only to learn why (no space or a size limit: "Disk full").
  void Write(const void* data, std::size_t size);
  // Syncs and closes the file, renames the temporary over the target and syncs the folder.
  void Commit();

 private:
  enum class TMode {
    Unnamed,  // a temporary without a name, linked to one just before the rename
    Named,    // a named temporary, for file systems without unnamed ones
    InPlace,  // the existing regular file, overwritten and cut at the commit
    Stream,   // a device or pipe, written as it is
  };
  bool OpenReplacement(bool exists, const struct stat& old);  // false: write in place
  int CreateNamedTemporary();
  void LinkTemporary();
  void SyncFolder();
  [[noreturn]] void Fail(int err);
  void Discard() noexcept;

  std::string target_;     // the file that is replaced or written (symbolic links followed)
  std::string folder_;     // the target's folder, with a trailing '/'
  std::string temporary_;  // the temporary's name while it has one
  int pending_ = -1;       // temporary_'s entry among the names removed on a signal
  int fd_ = -1;
  TMode mode_ = TMode::Unnamed;
  long long written_ = 0;  // bytes written so far: the length of a file written in place
};

// The call that creates an unnamed file in a folder (O_TMPFILE). Tests put in one that
// refuses, as a file system without unnamed files does, to take the named way.
extern int (*OpenUnnamedFile)(const std::string& folder);

// For a program that writes files: SIGINT, SIGTERM and SIGHUP first remove every named
// temporary still pending, then end the program as the signal would have (a signal the
// program was started with ignored stays ignored); SIGXFSZ is ignored, so that a write
// beyond the file-size limit fails and reports "Disk full".
void InstallFileSignalHandling();
