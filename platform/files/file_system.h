#pragma once

// Operations on files and folders by name. Paths are the library's (see path.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/status.h"
#include "varnix/platform/handles.h"

namespace varnix::platform {

/// Succeeds when something is at `path`, and otherwise says why not.
VARNIX_API Status CheckExists(std::string_view path);
inline bool Exists(std::string_view path) { return CheckExists(path).ok(); }
VARNIX_API bool IsFolder(std::string_view path);

/// Whether `error` says that there is no such file, as opposed to one that cannot be reached.
constexpr bool IsMissing(Error error) {
  return error == Error::kFileNotFound || error == Error::kPathNotFound;
}

/// False only when there is certainly nothing at `path`. A file that cannot be reached is not one
/// to start again from scratch.
inline bool MayExist(std::string_view path) { return !IsMissing(CheckExists(path).error()); }

VARNIX_API Result<std::string> ReadFile(std::string_view path);
/// Appends in one step, creating the file if need be: what others append comes before or after.
VARNIX_API Status AppendToFile(std::string_view path, std::string_view bytes);
VARNIX_API Status RemoveFile(std::string_view path);
/// Replaces whatever file is at `to`.
VARNIX_API Status RenameFile(std::string_view from, std::string_view to);
VARNIX_API Status MakeWritable(std::string_view path);

/// Creates an empty file whose name begins with `prefix` and is new, and returns its path.
VARNIX_API Result<std::string> CreateUniqueFile(std::string_view folder, std::string_view prefix);

/// Creates the last level only; `kAlreadyExists` when the name is taken.
VARNIX_API Status CreateFolder(std::string_view path);
/// Creates every level that is missing, if any.
VARNIX_API Status CreateFolders(std::string_view path);
/// The names in a folder, in no particular order.
VARNIX_API Result<std::vector<std::string>> ListFolder(std::string_view path);

/// Without a slash at the end, unless it is the root.
VARNIX_API std::string WorkingDirectory();

/// Returns to the present working directory when it goes: other people's code may leave it.
class VARNIX_API KeptWorkingDirectory {
 public:
  KeptWorkingDirectory();
  KeptWorkingDirectory(const KeptWorkingDirectory&) = delete;
  KeptWorkingDirectory& operator=(const KeptWorkingDirectory&) = delete;
  ~KeptWorkingDirectory();

 private:
  std::string native_;
};

/// Where the user's temporary files belong.
VARNIX_API std::string TemporaryDirectory();

/// The two spellings of a path that exists. There are no short names here, so both are the path.
VARNIX_API Result<std::string> ShortPathOf(std::string_view path);
VARNIX_API Result<std::string> LongPathOf(std::string_view path);

/// Succeeds when the drive of `path` is there, or the path is absolute and needs none. A network
/// drive that has lost its connection gives `kConnectionUnavailable`, all else `kInvalidDrive`.
VARNIX_API Status CheckDriveOf(std::string_view path);
VARNIX_API Status ReconnectDrive(char letter, HWND owner);

}  // namespace varnix::platform
