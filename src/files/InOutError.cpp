/*
 * Turns failed system calls and caught exceptions into the program's error codes and texts.
 * InOutErrorFor maps an errno value onto the codes of InOutError.h, looking at the folder only to
 * tell a missing file from a bad path. RaiseInOutError throws that result, and FailureText gives
 * the text for any exception an error display catches.
 */
#include "files/InOutError.h"

#include <sys/stat.h>

#include <cerrno>
#include <new>

std::string InOutErrorMessage(int code) {
  switch (code) {
    case ioFileNotFound: return "File not found";
    case ioInvalidFilename: return "Invalid filename";
    case ioTooManyOpenFiles: return "Too many open files";
    case ioAccessDenied: return "File access denied";
    case ioReadBeyondEnd: return "Read beyond end of file";
    case ioDiskFull: return "Disk full";
    default: return "I/O error " + std::to_string(code);
  }
}

namespace {

// The folder part of a path: everything before the last '/', "/" for the root, "." for none.
std::string FolderOf(const std::string& FileName) {
  const auto slash = FileName.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return FileName.substr(0, slash);
}

bool FolderExists(const std::string& folder) {
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

EInOutError InOutErrorFor(int err, const std::string& FileName) {
  switch (err) {
    case ENOENT:
      // Without this test FolderOf("") would give ".", which exists, and an empty name would be
      // reported as a missing file.
      if (FileName.empty()) return EInOutError(ioInvalidFilename);
      // "/tmp/a.wbt" with /tmp present gives 2; "/nowhere/a.wbt" gives 3.
      return EInOutError(FolderExists(FolderOf(FileName)) ? ioFileNotFound : ioInvalidFilename);
    case ENAMETOOLONG:
    case ENOTDIR: return EInOutError(ioInvalidFilename);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return EInOutError(ioAccessDenied);
    case EMFILE:
    case ENFILE: return EInOutError(ioTooManyOpenFiles);
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return EInOutError(ioDiskFull);
    // The errno number itself becomes the code, even when it equals one of the codes above.
    default: return EInOutError(err, "I/O error " + std::to_string(err));
  }
}

void RaiseInOutError(int err, const std::string& FileName) { throw InOutErrorFor(err, FileName); }

std::string FailureText(const std::exception_ptr& failure) {
  try {
    // Rethrown only to be sorted by type; bad_alloc is caught before std::exception because it
    // derives from it.
    std::rethrow_exception(failure);
  } catch (const std::bad_alloc&) {
    return "Out of memory";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown error";
  }
}
