/*
 * Carries out file and folder operations by turning library paths into native ones and calling the
 * system. OnPath does so for calls on one path, and RenameFile resolves its second path beforehand
 * and hands it to the callback. Reading, appending and creating unique files go through File
 * instead. ListFolder and the functions that report the system's folders convert what they find
 * back with FromNativePath.
 */
#include "platform/files/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <tuple>

#include "platform/environment.h"
#include "platform/files/file.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "platform/posix.h"
#include "platform/random.h"

namespace varnix::platform {
namespace {

// Runs a system call that takes a path and answers 0 for success.
template <class Call>
Status OnPath(std::string_view path, Call call) {
  const auto native = ToNativePath(path);
  if (!native) return native.error();
  // LastErrorAt reads errno, so nothing that could change it may come between it and the call.
  return call(native->c_str()) == 0 ? Error::kNone : LastErrorAt(*native);
}

Status Stat(std::string_view path, struct stat& status) {
  return OnPath(path, [&](const char* native) { return stat(native, &status); });
}

}  // namespace

Status CheckExists(std::string_view path) {
  struct stat status{};
  return Stat(path, status);
}

bool IsFolder(std::string_view path) {
  struct stat status{};
  // Links are followed, so a link to a folder counts. A path that cannot be examined gives false.
  return Stat(path, status) && S_ISDIR(status.st_mode);
}

Result<std::string> ReadFile(std::string_view path) {
  const auto file = File::Open(path, Access::kRead);
  return file ? file->ReadAll() : file.error();
}

Status AppendToFile(std::string_view path, std::string_view bytes) {
  auto file = File::Open(path, Access::kAppend, Creation::kOpenOrCreate);
  if (!file) return file.error();
  const Status written = file->Write(bytes);
  // A failed write is reported as it is; after a good one, closing may still reveal an error.
  return written ? file->Close() : written;
}

Status RemoveFile(std::string_view path) { return OnPath(path, unlink); }

Status RenameFile(std::string_view from, std::string_view to) {
  // Resolving the target finds an existing file whose name differs only in case, so that one is
  // replaced and no second spelling appears beside it.
  const auto target = ToNativePath(to);
  if (!target) return target.error();
  return OnPath(from, [&](const char* native) { return rename(native, target->c_str()); });
}

Status MakeWritable(std::string_view path) {
  return OnPath(path, [](const char* native) {
    struct stat status{};
    // chmod sets the whole mode, so the present one is read first: 0444 becomes 0644.
    return stat(native, &status) != 0 ? -1 : chmod(native, (status.st_mode & 07777) | S_IWUSR);
  });
}

Result<std::string> CreateUniqueFile(std::string_view folder, std::string_view prefix) {
  std::string path = JoinPath(folder, std::string(prefix) + RandomHexDigits(12) + ".tmp");
  const auto file = File::Open(path, Access::kReadWrite, Creation::kCreateNew);
  if (!file) return file.error();
  return path;
}

Status CreateFolder(std::string_view path) {
  const Status status = OnPath(path, [](const char* native) { return mkdir(native, 0777); });
  // mkdir gives the same error whether a file or a folder has the name.
  return status.error() == Error::kFileExists ? Error::kAlreadyExists : status;
}

Status CreateFolders(std::string_view path) {
  if (IsFolder(path)) return {};
  // Trailing slashes go first, or FolderOf would return the same path. "C:\a\b" leads to "C:\a\"
  // and then "C:\". The size check below ends the recursion at a bare "C:", whose folder is
  // itself.
  const std::string_view parent = FolderOf(TrimRight(path, "\\/"));
  if (!parent.empty() && parent.size() < path.size()) {
    if (const Status status = CreateFolders(parent); !status) return status;
  }
  const Status status = CreateFolder(path);
  // Another process may have been quicker.
  return status || IsFolder(path) ? Status() : status;
}

Result<std::vector<std::string>> ListFolder(std::string_view path) {
  const auto native = ToNativePath(path);
  if (!native) return native.error();

  std::vector<std::string> names;
  std::error_code error;
  // The overloads that take an error do not throw. A failed step makes the iterator equal to the
  // end, so only the error tells a broken listing from a full one.
  for (std::filesystem::directory_iterator entry(*native, error), end; entry != end;
       entry.increment(error)) {
    names.push_back(FromNativePath(entry->path().filename().native()));
  }
  if (!error) return names;
  // LastErrorAt looks at errno, while the iterator reports through its own error code.
  errno = error.value();
  return LastErrorAt(*native);
}

std::string WorkingDirectory() {
  std::error_code error;
  const auto directory = std::filesystem::current_path(error);
  return error ? "." : FromNativePath(directory.native());
}

KeptWorkingDirectory::KeptWorkingDirectory() {
  std::error_code ignored;
  // On failure this is empty, and the chdir in the destructor then fails and changes nothing.
  native_ = std::filesystem::current_path(ignored);
}

KeptWorkingDirectory::~KeptWorkingDirectory() { std::ignore = chdir(native_.c_str()); }

std::string TemporaryDirectory() {
  // The first variable with a value wins, so TMP and TEMP go before TMPDIR.
  for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
    if (const auto folder = EnvironmentValue(name)) return FromNativePath(*folder);
  }
  return "/tmp";
}

Result<std::string> ShortPathOf(std::string_view path) {
  if (const Status status = CheckExists(path); !status) return status.error();
  return std::string(path);
}

Result<std::string> LongPathOf(std::string_view path) { return ShortPathOf(path); }

}  // namespace varnix::platform
