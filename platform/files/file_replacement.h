#pragma once

#include <string>
#include <string_view>

#include "platform/files/file.h"

namespace varnix::platform {

/// What to do when the target is there already. `kFail` gives `Error::kFileExists`.
enum class IfExists { kReplace, kFail };

/// The one way to give a file new contents. They are written beside the target and take its name in
/// a single step, so whatever fails or dies, others see the former file or the whole new one.
class VARNIX_API FileReplacement {
 public:
  /// Fails, changing nothing, when the target or its folder cannot be written.
  static Result<FileReplacement> Begin(std::string_view path,
                                       IfExists ifExists = IfExists::kReplace);

  FileReplacement(FileReplacement&& other) noexcept;
  FileReplacement& operator=(FileReplacement&&) = delete;
  /// Discards the draft unless it was committed.
  ~FileReplacement();

  /// The new file, empty at first, with the permissions of the one that it replaces.
  const File& draft() const { return draft_; }

  /// Appends all that `source` holds to the draft.
  Status CopyFrom(const FileView& source) const;

  /// Syncs and closes the draft, and puts it in the target's place.
  Status Commit();

 private:
  FileReplacement(File draft, std::string draftPath, std::string targetPath, IfExists ifExists);

  File draft_;
  std::string draftPath_;  // Native, like the target's. Empty once there is nothing to discard.
  std::string targetPath_;
  IfExists ifExists_;
};

/// Makes `contents` the file at `path`, through a `FileReplacement`.
VARNIX_API Status WriteFile(std::string_view path, std::string_view contents,
                            IfExists ifExists = IfExists::kReplace);

/// Makes a copy of `source` the file at `path`, through a `FileReplacement`.
VARNIX_API Status CopyFile(const FileView& source, std::string_view path,
                           IfExists ifExists = IfExists::kReplace);
VARNIX_API Status CopyFile(std::string_view source, std::string_view path,
                           IfExists ifExists = IfExists::kReplace);

}  // namespace varnix::platform
