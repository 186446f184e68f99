/*
 * Saves and loads the instrument as its raw in-memory bytes, saving through TSafeFile and loading
 * with plain POSIX reads.
 */
#include "files/InstrumentFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "files/InOutError.h"
#include "files/SafeFile.h"

void SaveInstrumentFile(const std::string& FileName, TInstrument Instr) {
  TSafeFile file(FileName);
  file.Write(&Instr, sizeof Instr);
  file.Commit();
}

namespace {

// Closes the descriptor on every path out of the load.
struct TReadFile {
  int fd;
  ~TReadFile() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

void LoadInstrumentFile(const std::string& FileName, TInstrument& Instr) {
  TReadFile file{open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) RaiseInOutError(errno, FileName);
  TInstrument scratch;
  std::size_t got = 0;
  // Short reads go on from where they stopped and EINTR retries; end of file before all bytes,
  // such as a 60-byte file, throws ioReadBeyondEnd.
  while (got < sizeof scratch) {
    const ssize_t n = read(file.fd, reinterpret_cast<char*>(&scratch) + got, sizeof scratch - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseInOutError(errno, FileName);
    }
    if (n == 0) throw EInOutError(ioReadBeyondEnd);
    got += static_cast<std::size_t>(n);
  }
  const int fd = file.fd;
  // Taken from the guard before closing, so a failed close is reported once and not repeated by
  // the destructor; Instr stays unchanged.
  file.fd = -1;
  if (close(fd) != 0) RaiseInOutError(errno, FileName);
  Instr = scratch;
}
