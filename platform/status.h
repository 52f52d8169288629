#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// Why an operation failed. The numbers are those of Windows, because exports hand them to hosts.
enum class Error : std::uint32_t {
  kNone = 0,
  kFileNotFound = 2,
  kPathNotFound = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
  kInvalidHandle = 6,
  kNotEnoughMemory = 8,
  kInvalidData = 13,
  kInvalidDrive = 15,
  kNotSameDevice = 17,
  kWriteProtected = 19,
  kGeneralFailure = 31,
  kSharingViolation = 32,
  kLockViolation = 33,
  kEndOfFile = 38,
  kBadNetworkPath = 53,
  kFileExists = 80,
  kInvalidParameter = 87,
  kBrokenPipe = 109,
  kDiskFull = 112,
  kTimedOut = 121,
  kInvalidName = 123,
  kModuleNotFound = 126,
  kNegativeSeek = 131,
  kSeekOnDevice = 132,
  kFolderNotEmpty = 145,
  kAlreadyExists = 183,
  kBadProgram = 193,
  kNameTooLong = 206,
  kNotAFolder = 267,
  kDeviceFailure = 1117,
  kNotFound = 1168,
  kConnectionUnavailable = 1201,
};

/// A sentence about `error`, without a line end; empty for a number that has none.
VARNIX_API std::string_view Describe(Error error);

/// Success, or the error that prevented it. True means success.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error error) : error_(error) {}

  bool ok() const { return error_ == Error::kNone; }
  explicit operator bool() const { return ok(); }
  Error error() const { return error_; }

 private:
  Error error_ = Error::kNone;
};

/// A value, or the error that prevented it. True means that there is a value.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Error error) : error_(error) { assert(error != Error::kNone); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  Error error() const { return error_; }

  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T value_or(T fallback) const { return value_.value_or(std::move(fallback)); }

 private:
  std::optional<T> value_;
  Error error_ = Error::kNone;
};

}  // namespace varnix::platform
