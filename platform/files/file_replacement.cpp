/*
 * Gives a file new contents by filling a draft in the target's folder and renaming it over the
 * target. Begin resolves links, checks that the target may be replaced and creates the draft; the
 * caller fills it, and Commit syncs, closes and renames it, in that order. Until the rename
 * succeeds, draftPath_ names what the destructor must delete, so an object dropped early or a
 * failed Commit leaves the target alone. WriteFile and CopyFile share this sequence through
 * Replace and differ only in how they fill the draft.
 */
#include "platform/files/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <tuple>

#include "platform/files/native_path.h"
#include "platform/posix.h"
#include "platform/random.h"

namespace varnix::platform {
namespace {

constexpr std::size_t kCopyBlockSize = 64 * 1024;

// Replacing a link would cut it off from the file that others know under its real name.
std::string FollowLinks(const std::string& native) {
  std::error_code error;
  // This fails for a name that does not exist yet, and the name is then used as given.
  const auto real = std::filesystem::canonical(native, error);
  return error ? native : real.string();
}

// The name is unlike any that the library looks for, in case a crash leaves the draft behind.
std::string DraftPathBeside(const std::string& target) {
  // The draft shares the target's folder because a rename cannot cross file systems. Without a
  // slash, rfind gives npos, adding 1 wraps to 0, and the draft goes to the working directory.
  return target.substr(0, target.rfind('/') + 1) + ".vx" + RandomHexDigits(12) + ".tmp";
}

Status CheckReplaceable(const std::string& target, const struct stat& former, IfExists ifExists) {
  if (ifExists == IfExists::kFail) return Error::kFileExists;
  if (!S_ISREG(former.st_mode)) return Error::kAccessDenied;
  // A rename needs write access to the folder alone, so without this check a read-only file would
  // be replaced.
  return Check(faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS));
}

// Only root may give a file away, but the group is what lets colleagues write it. Some network file
// systems have neither owners nor modes.
void InheritPermissions(int descriptor, const struct stat& former) {
  if (fchown(descriptor, former.st_uid, former.st_gid) != 0) {
    std::ignore = fchown(descriptor, static_cast<uid_t>(-1), former.st_gid);
  }
  // The mode comes after the group, so that a draft created as 0600 is never opened to the wrong
  // group. The mask drops the set-ID and sticky bits.
  std::ignore = fchmod(descriptor, former.st_mode & 0777);
}

Status RenameExclusively(const char* from, const char* to) {
  if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return {};
  // These two say that the file system or the kernel lacks the exclusive rename; any other error
  // is final.
  if (errno != EINVAL && errno != ENOSYS) return LastError();
  // NFS has no such rename, but a new link is exclusive there too.
  if (link(from, to) != 0) return LastError();
  unlink(from);
  return {};
}

template <class Fill>
Status Replace(std::string_view path, IfExists ifExists, Fill fill) {
  auto replacement = FileReplacement::Begin(path, ifExists);
  if (!replacement) return replacement.error();
  // If filling fails, Commit is skipped and the destructor removes the draft.
  const Status filled = fill(*replacement);
  return filled ? replacement->Commit() : filled;
}

}  // namespace

Result<FileReplacement> FileReplacement::Begin(std::string_view path, IfExists ifExists) {
  const auto native = ToNativePath(path);
  if (!native) return native.error();
  std::string target = FollowLinks(*native);

  struct stat former{};
  const bool exists = stat(target.c_str(), &former) == 0;
  if (exists) {
    // With kFail this refuses before anything is written. A file that appears later is caught by
    // the exclusive rename in Commit.
    if (const Status status = CheckReplaceable(target, former, ifExists); !status) {
      return status.error();
    }
  }

  std::string draftPath = DraftPathBeside(target);
  const int descriptor = Uninterrupted([&] {
    // A draft that replaces a file starts private, until InheritPermissions has run; for a new
    // file the umask narrows 0666.
    return open(draftPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
  });
  if (descriptor == -1) return LastErrorAt(draftPath);
  if (exists) InheritPermissions(descriptor, former);
  return FileReplacement(File(HANDLE{descriptor}), std::move(draftPath), std::move(target),
                         ifExists);
}

FileReplacement::FileReplacement(File draft, std::string draftPath, std::string targetPath,
                                 IfExists ifExists)
    : draft_(std::move(draft)),
      draftPath_(std::move(draftPath)),
      targetPath_(std::move(targetPath)),
      ifExists_(ifExists) {}

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : draft_(std::move(other.draft_)),
      draftPath_(std::exchange(other.draftPath_, {})),
      targetPath_(std::move(other.targetPath_)),
      ifExists_(other.ifExists_) {}

FileReplacement::~FileReplacement() {
  if (!draftPath_.empty()) unlink(draftPath_.c_str());
}

Status FileReplacement::CopyFrom(const FileView& source) const {
  std::string block(kCopyBlockSize, '\0');
  // ReadAt stops short only at the end of the file, so a short block is the last. 150,000 bytes
  // arrive as 65,536, 65,536 and 18,928; an exact multiple of the block size ends with a block of
  // 0.
  for (std::uint64_t offset = 0;; offset += block.size()) {
    const auto count = source.ReadAt(offset, block);
    if (!count) return count.error();
    const Status written = draft_.Write({block.data(), *count});
    if (!written || *count < block.size()) return written;
  }
}

Status FileReplacement::Commit() {
  // Syncing before the rename keeps a crash from leaving the target's name on data that never
  // reached the disk.
  Status status = draft_.Sync();
  if (status) status = draft_.Close();
  if (!status) return status;

  status = ifExists_ == IfExists::kFail ? RenameExclusively(draftPath_.c_str(), targetPath_.c_str())
                                        : Check(rename(draftPath_.c_str(), targetPath_.c_str()));
  if (status) draftPath_.clear();
  return status;
}

Status WriteFile(std::string_view path, std::string_view contents, IfExists ifExists) {
  return Replace(path, ifExists, [&](auto& file) { return file.draft().Write(contents); });
}

Status CopyFile(const FileView& source, std::string_view path, IfExists ifExists) {
  return Replace(path, ifExists, [&](auto& file) { return file.CopyFrom(source); });
}

Status CopyFile(std::string_view source, std::string_view path, IfExists ifExists) {
  // Opening the source first means that a missing one fails before any draft exists.
  const auto file = File::Open(source, Access::kRead);
  return file ? CopyFile(*file, path, ifExists) : file.error();
}

}  // namespace varnix::platform
