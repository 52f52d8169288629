#pragma once

#include <string>

#include "platform/lock_file.h"

namespace varnix::setup {

/// Waits until no other process is changing the file at `path`, and keeps them all out.
inline platform::Result<platform::LockFile> TakeTurnAt(const std::string& path) {
  return platform::LockFile::Acquire(path + ".lck");
}

}  // namespace varnix::setup
