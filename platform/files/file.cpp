/*
 * Opens, reads, writes and locks files through POSIX descriptors, and returns failures as `Error`
 * values. `File::Open` opens the path, then takes the sharing marks, and truncates last.
 * `FileView` does the transfers on a descriptor, while `File` also owns it and closes it. `ReadAt`
 * and `WriteAt` name their offset, whereas `Write` goes on from the file position that `Seek`
 * sets.
 */
#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <tuple>

#include "platform/files/native_path.h"
#include "platform/posix.h"

namespace varnix::platform {
namespace {

// `Seek` hands its origin to `lseek` unchanged.
static_assert(FILE_BEGIN == SEEK_SET && FILE_CURRENT == SEEK_CUR && FILE_END == SEEK_END);

// Sharing is spelt in shared locks on two bytes far beyond any content.
constexpr ByteRange kWriterMark = {std::int64_t{1} << 62, 1};
// A writer marks byte 2^62, and an opener that bars writers marks the byte after it. Each then
// looks for the other's mark.
constexpr ByteRange kNoWritersMark = {kWriterMark.offset + 1, 1};

struct flock RangeLock(short type, ByteRange range) {
  // The fields not named become zero. `l_pid` must be zero for the F_OFD commands.
  return {.l_type = type, .l_whence = SEEK_SET, .l_start = range.offset, .l_len = range.length};
}

// These locks belong to the open file. The classic kind belong to the process, and would all drop
// as soon as any thread closed any descriptor of the file.
Status SetLock(int descriptor, int command, short type, ByteRange range) {
  auto lock = RangeLock(type, range);
  if (Uninterrupted([&] { return fcntl(descriptor, command, &lock); }) == 0) return {};
  // POSIX allows either code for a lock that someone else holds.
  return errno == EAGAIN || errno == EACCES ? Error::kLockViolation : LastError();
}

// Marks first and looks second, so that of two rivals at least one sees the other. A file system
// without locks has no rivals to show.
bool MarkUnlessRival(int descriptor, ByteRange own, ByteRange rival) {
  // The mark is a shared lock, so several writers can hold the same one together. It needs a
  // descriptor open for reading, which O_RDWR gives writers too.
  if (SetLock(descriptor, F_OFD_SETLK, F_RDLCK, own).error() == Error::kLockViolation) return false;
  // Asks about an exclusive lock, since that conflicts even with a shared one. Locks of the same
  // open file do not count, so a writer that also bars writers does not trip over its own mark.
  auto probe = RangeLock(F_WRLCK, rival);
  return fcntl(descriptor, F_OFD_GETLK, &probe) != 0 || probe.l_type == F_UNLCK;
}

int OpenFlags(Access access, Creation creation) {
  // Without O_NONBLOCK, a FIFO in a file's place would hang the open.
  int flags = O_CLOEXEC | O_NONBLOCK | (access == Access::kRead ? O_RDONLY : O_RDWR);
  // On Linux, this sends the bytes of `WriteAt` to the end as well, whatever the offset.
  if (access == Access::kAppend) flags |= O_APPEND;
  // `kCreateOrTruncate` gets no O_TRUNC, which would empty the file before the sharing marks are
  // checked.
  if (creation != Creation::kOpenExisting) flags |= O_CREAT;
  if (creation == Creation::kCreateNew) flags |= O_EXCL;
  return flags;
}

Result<File> OpenNative(const Result<std::string>& native, int flags) {
  if (!native) return native.error();
  const int descriptor = Uninterrupted([&] { return open(native->c_str(), flags, 0666); });
  if (descriptor == -1) return LastErrorAt(*native);
  return File(HANDLE{descriptor});
}

// Nearly every path has the right case, so an existing file is tried as written first.
Result<File> OpenPath(std::string_view path, int flags) {
  if ((flags & O_CREAT) == 0) {
    // Not tried with O_CREAT, which would create the file as written before `ToNativePath` is
    // asked. A failure here is dropped, and the second attempt's error is the one reported.
    if (auto file = OpenNative(ToLiteralNativePath(path), flags)) return file;
  }
  return OpenNative(ToNativePath(path), flags);
}

// Repeats after a partial write: if 4 of 10 bytes are taken, `writeSome` next gets the other 6 and
// a `done` of 4.
template <class WriteSome>
Status WriteFully(std::string_view bytes, WriteSome writeSome) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t count = Uninterrupted([&] { return writeSome(bytes.substr(done), done); });
    // A count of 0 has to end the loop, which would otherwise make no progress.
    if (count <= 0) return count == 0 ? Error::kDiskFull : LastError();
    done += count;
  }
  return {};
}

}  // namespace

Result<std::size_t> FileView::ReadSomeAt(std::uint64_t offset, std::span<char> buffer) const {
  const ssize_t count = Uninterrupted([&] {
    return pread(descriptor(), buffer.data(), buffer.size(), static_cast<off_t>(offset));
  });
  if (count == -1) return LastError();
  return static_cast<std::size_t>(count);
}

Result<std::size_t> FileView::ReadAt(std::uint64_t offset, std::span<char> buffer) const {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const auto count = ReadSomeAt(offset + done, buffer.subspan(done));
    if (!count) return count;
    // The end of the file is no error here; the caller sees it as a count below the buffer's size.
    if (*count == 0) break;
    done += *count;
  }
  return done;
}

Status FileView::ReadExactlyAt(std::uint64_t offset, std::span<char> buffer) const {
  const auto count = ReadAt(offset, buffer);
  if (!count) return count.error();
  return *count == buffer.size() ? Error::kNone : Error::kEndOfFile;
}

Result<std::string> FileView::ReadAll() const {
  const auto size = Size();
  if (!size) return size.error();
  std::string contents(*size, '\0');
  const auto count = ReadAt(0, contents);
  if (!count) return count.error();
  // The file may have shrunk since its size was read. What was added in the meantime is not read.
  contents.resize(*count);
  return contents;
}

Status FileView::WriteAt(std::uint64_t offset, std::string_view bytes) const {
  return WriteFully(bytes, [&](std::string_view rest, std::size_t done) {
    return pwrite(descriptor(), rest.data(), rest.size(), static_cast<off_t>(offset + done));
  });
}

Status FileView::Write(std::string_view bytes) const {
  return WriteFully(bytes, [&](std::string_view rest, std::size_t) {
    return write(descriptor(), rest.data(), rest.size());
  });
}

Result<std::uint64_t> FileView::Size() const {
  struct stat status{};
  if (fstat(descriptor(), &status) != 0) return LastError();
  // POSIX lets a directory be opened for reading, so it is turned away here, and `ReadAll` with
  // it.
  if (S_ISDIR(status.st_mode)) return Error::kAccessDenied;
  return static_cast<std::uint64_t>(status.st_size);
}

Status FileView::Truncate(std::uint64_t size) const {
  return Check(Uninterrupted([&] { return ftruncate(descriptor(), static_cast<off_t>(size)); }));
}

Status FileView::Sync() const {
  return Check(Uninterrupted([&] { return fsync(descriptor()); }));
}

Result<std::uint64_t> FileView::Seek(std::int64_t offset, int origin) const {
  // Linux's `lseek` knows further origins, such as SEEK_DATA. With those ruled out, EINVAL below
  // is taken as a position before the start.
  if (origin < FILE_BEGIN || origin > FILE_END) return Error::kInvalidParameter;
  const off_t position = lseek(descriptor(), offset, origin);
  if (position == -1) return errno == EINVAL ? Error::kNegativeSeek : LastError();
  return static_cast<std::uint64_t>(position);
}

Result<File> File::Open(std::string_view path, Access access, Creation creation, Sharing sharing) {
  auto file = OpenPath(path, OpenFlags(access, creation));
  if (!file) return file;
  Status status = file->Share(access, sharing);
  if (status && creation == Creation::kCreateOrTruncate) status = file->Truncate(0);
  // Leaving here destroys `file`, which closes the descriptor and so drops any mark already taken.
  if (!status) return status.error();
  return file;
}

File::File(File&& other) noexcept : FileView(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}

File& File::operator=(File&& other) noexcept {
  // Taking the handle before `Close` keeps self-assignment harmless: `Close` then finds nothing to
  // close, and the handle is put back.
  const HANDLE taken = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
  std::ignore = Close();
  handle_ = taken;
  return *this;
}

File::~File() { std::ignore = Close(); }

Status File::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return {};
  // The handle is given up before the result is known, even if `close` fails. A second call or the
  // destructor thus cannot close a descriptor number that has since been reused.
  return Check(close(static_cast<int>(std::exchange(handle_, INVALID_HANDLE_VALUE))));
}

Status File::Lock(ByteRange range) const {
  // Waits until the range is free, where `TryLock` returns `kLockViolation` at once.
  return SetLock(descriptor(), F_OFD_SETLKW, F_WRLCK, range);
}

Status File::TryLock(ByteRange range) const {
  return SetLock(descriptor(), F_OFD_SETLK, F_WRLCK, range);
}

Status File::Unlock(ByteRange range) const {
  return SetLock(descriptor(), F_OFD_SETLK, F_UNLCK, range);
}

// Compares device and inode, so another spelling or a hard link still matches, while a new file
// put under the old name does not. Any failure counts as false.
bool File::IsAt(std::string_view path) const {
  const auto native = ToNativePath(path);
  struct stat mine{};
  struct stat named{};
  return native && fstat(descriptor(), &mine) == 0 && stat(native->c_str(), &named) == 0 &&
         mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

Status File::Share(Access access, Sharing sharing) const {
  const bool writes = access != Access::kRead;
  const bool barsWriters = sharing == Sharing::kReadOnly;
  // A reader that does not bar writers takes no mark and meets no rival.
  if ((writes && !MarkUnlessRival(descriptor(), kWriterMark, kNoWritersMark)) ||
      (barsWriters && !MarkUnlessRival(descriptor(), kNoWritersMark, kWriterMark))) {
    return Error::kSharingViolation;
  }
  return {};
}

}  // namespace varnix::platform
