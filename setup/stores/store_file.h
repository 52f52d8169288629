#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/files/lock_file.h"

namespace varnix::setup {

/// A setup store's file, which no other process changes while the object lives. A thread must not
/// hold two for one path.
class StoreFile {
 public:
  /// Waits for the lock and reads the file. A missing one reads as the tag line of `module`.
  static platform::Result<StoreFile> Lock(const std::string& path, int module = 0);

  /// The text of the file, which is created if it is missing and `access` allows writing.
  static platform::Result<std::string> Read(const std::string& path, platform::Access access,
                                            int module = 0);

  std::string& text() { return text_; }

  /// Replaces the file with the text, unless they are the same.
  platform::Status Commit() const;

 private:
  StoreFile(platform::LockFile turn, std::string path)
      : turn_(std::move(turn)), path_(std::move(path)) {}

  platform::LockFile turn_;
  std::string path_;
  std::optional<std::string> stored_;
  std::string text_;
};

}  // namespace varnix::setup
