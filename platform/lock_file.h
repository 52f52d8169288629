#pragma once

#include <string_view>
#include <utility>

#include "platform/file.h"

namespace varnix::platform {

/// One process's turn at something shared, for as long as the object lives. The lock lies on a file
/// of its own, which stays on disk, so it holds even while the guarded file is being replaced.
class LockFile {
 public:
  /// Creates the file if need be, and waits for the turn without limit.
  static Result<LockFile> Acquire(std::string_view path) {
    auto file = File::Open(path, Access::kReadWrite, Creation::kOpenOrCreate);
    if (!file) return file.error();
    if (const Status locked = file->Lock(kLockedBytes); !locked) return locked.error();
    return LockFile(std::move(*file));
  }

 private:
  static constexpr ByteRange kLockedBytes = {0, 10000};

  explicit LockFile(File file) : file_(std::move(file)) {}

  File file_;
};

}  // namespace varnix::platform
