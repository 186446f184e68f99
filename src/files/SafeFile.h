#pragma once
// TSafeFile: a file that is replaced in full or not at all. The bytes go to a new
// temporary file in the target's folder, which takes the target's name only after
// every write and the close succeeded; on any failure the temporary is removed and
// the target keeps every byte it had. Failures raise EInOutError.
#include <cstddef>
#include <string>

class TSafeFile {
 public:
  // Checks that the target may be written (an existing read-only file or a folder
  // gives "File access denied") and creates the temporary file.
  explicit TSafeFile(const std::string& FileName);
  // Without a successful Commit: removes the temporary file.
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  // Writes the block with one system call; one that stores fewer bytes is followed
  // up only to learn why (no space or a size limit: "Disk full").
  void Write(const void* data, std::size_t size);
  // Closes the temporary file and renames it over the target.
  void Commit();

 private:
  void Discard() noexcept;
  std::string target_;    // the file that is replaced (a symbolic link followed)
  std::string temporary_; // empty when the target is written in place (a device or pipe)
  int fd_ = -1;
};
