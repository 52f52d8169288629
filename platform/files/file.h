#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/status.h"
#include "varnix/platform/handles.h"

namespace varnix::platform {

/// An open file that belongs to somebody else. Transfers name their position and leave the file
/// pointer alone, so any number of threads may use one file at once.
class VARNIX_API FileView {
 public:
  explicit FileView(HANDLE handle) : handle_(handle) {}

  HANDLE handle() const { return handle_; }

  /// What one call to the system delivers, which may be less than the file has; 0 at its end.
  Result<std::size_t> ReadSomeAt(std::uint64_t offset, std::span<char> buffer) const;
  /// Fills `buffer` as far as the file reaches, and says how far that was.
  Result<std::size_t> ReadAt(std::uint64_t offset, std::span<char> buffer) const;
  /// Fails with `kEndOfFile` unless all of `buffer` is filled.
  Status ReadExactlyAt(std::uint64_t offset, std::span<char> buffer) const;
  Result<std::string> ReadAll() const;

  /// Writes all of `bytes`, or fails; a part may have been written then.
  Status WriteAt(std::uint64_t offset, std::string_view bytes) const;
  /// The same at the file pointer, which it advances: at the end, in a file opened to append.
  Status Write(std::string_view bytes) const;

  Result<std::uint64_t> Size() const;
  Status Truncate(std::uint64_t size) const;
  Status Sync() const;

  /// Moves the file pointer and returns its place. `origin` is FILE_BEGIN, FILE_CURRENT or
  /// FILE_END.
  Result<std::uint64_t> Seek(std::int64_t offset, int origin) const;

 protected:
  int descriptor() const { return static_cast<int>(handle_); }

  HANDLE handle_;
};

enum class Access { kRead, kReadWrite, kAppend };
enum class Creation { kOpenExisting, kOpenOrCreate, kCreateNew, kCreateOrTruncate };

/// What others may do with the file while it is open here.
enum class Sharing { kReadWrite, kReadOnly };

struct ByteRange {
  std::int64_t offset, length;
};

/// An open file and its owner. Sharing rules and locks hold between any two `File`s, in one process
/// or in two, and end when the file is closed or its process dies. Other programs ignore them.
class VARNIX_API File : public FileView {
 public:
  /// Fails with `kSharingViolation`, the file unchanged, when it is open elsewhere in a way that
  /// does not go with this one.
  static Result<File> Open(std::string_view path, Access access,
                           Creation creation = Creation::kOpenExisting,
                           Sharing sharing = Sharing::kReadWrite);

  /// Takes over an open handle.
  explicit File(HANDLE handle) : FileView(handle) {}
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  ~File();

  /// Gives up the handle without closing it.
  HANDLE Release() { return std::exchange(handle_, INVALID_HANDLE_VALUE); }

  /// Closes now. A network file system may report a failed write only here.
  Status Close();

  /// Locks a range exclusively, which needs write access. `TryLock` fails with `kLockViolation`
  /// where `Lock` would wait.
  Status Lock(ByteRange range) const;
  Status TryLock(ByteRange range) const;
  Status Unlock(ByteRange range) const;

  /// Whether `path` still names this file. Ask after a lock is granted: while this process waited,
  /// another may have replaced or deleted the file.
  bool IsAt(std::string_view path) const;

 private:
  Status Share(Access access, Sharing sharing) const;
};

}  // namespace varnix::platform
