#pragma once
// The program's failures: EInOutError with its code, EInvalidOp for a value a
// control cannot show, and the one text an error display shows for any failure.
#include <exception>
#include <stdexcept>
#include <string>

// Codes with a message of their own; any other code is a system error number.
enum : int {
  ioFileNotFound = 2,
  ioInvalidFilename = 3,
  ioTooManyOpenFiles = 4,
  ioAccessDenied = 5,
  ioReadBeyondEnd = 100,
  ioDiskFull = 101,
};

// "File not found", ..., "I/O error 42": the message of a code, without a full stop.
std::string InOutErrorMessage(int code);

class EInOutError : public std::runtime_error {
 public:
  explicit EInOutError(int code) : EInOutError(code, InOutErrorMessage(code)) {}
  // A system error number keeps "I/O error N" even where N equals a code above (EIO is 5).
  EInOutError(int code, const std::string& message) : std::runtime_error(message), ErrorCode(code) {}
  int ErrorCode;
};

// A floating-point value that cannot be turned into an integer.
class EInvalidOp : public std::runtime_error {
 public:
  EInvalidOp() : std::runtime_error("Invalid floating point operation") {}
};

// The code for a failed call on FileName that set errno to err: a missing file is 2
// when its folder exists and 3 when it does not; an empty name and bad paths 3;
// refusals 5; no more descriptors 4; no space or a file-size limit 101; anything else
// the number itself, shown as "I/O error N".
EInOutError InOutErrorFor(int err, const std::string& FileName);
[[noreturn]] void RaiseInOutError(int err, const std::string& FileName);

// What an error display shows for a caught failure, without the full stop:
// "Out of memory" for a failed allocation, the exception's own text otherwise.
std::string FailureText(const std::exception_ptr& failure);
