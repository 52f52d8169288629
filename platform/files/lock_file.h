#pragma once

#include <string>
#include <utility>

#include "platform/files/file.h"

namespace varnix::platform {

/// One process's turn at something shared, for as long as the object lives. The lock lies on a file
/// of its own, which stays on disk, so it holds even while the guarded file is being replaced.
class LockFile {
 public:
  /// Waits, without limit, for the turn at the file `path`. The lock file is that name and ".lck",
  /// and is created if need be. A thread that asks for a turn that it holds waits for ever.
  static Result<LockFile> AcquireFor(const std::string& path) {
    auto file = File::Open(path + ".lck", Access::kReadWrite, Creation::kOpenOrCreate);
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
