/*
 * Keeps the table from drive letters to folders, and tells whether the drive of a path can be
 * used. `FindDrive` hands out a copy, so the mutex is free again before the checks touch the disk
 * or call `reconnect`, which may take long. Letters are stored in upper case, whichever case the
 * caller uses.
 */
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "platform/posix.h"

namespace varnix::platform {
namespace {

struct DriveMap {
  std::mutex mutex;
  std::map<char, Drive> drives;
};

bool HasRoot(const Drive& drive) {
  // With `error` passed, a missing or unreachable folder gives false instead of an exception.
  std::error_code error;
  return std::filesystem::is_directory(drive.folder, error);
}

}  // namespace

void MapDrive(char letter, Drive drive) {
  auto& map = Immortal<DriveMap>();
  const std::scoped_lock lock(map.mutex);
  map.drives[ToUpper(letter)] = std::move(drive);
}

void UnmapDrive(char letter) {
  auto& map = Immortal<DriveMap>();
  const std::scoped_lock lock(map.mutex);
  map.drives.erase(ToUpper(letter));
}

std::optional<Drive> FindDrive(char letter) {
  auto& map = Immortal<DriveMap>();
  const std::scoped_lock lock(map.mutex);
  const auto found = map.drives.find(ToUpper(letter));
  if (found == map.drives.end()) return std::nullopt;
  return found->second;
}

Status CheckDriveOf(std::string_view path) {
  // UNC and native absolute paths have no letter to look up, and pass without a look at the disk.
  if (IsUncPath(path) || path.starts_with('/')) return {};
  const auto drive = HasDrive(path) ? FindDrive(path.front()) : std::nullopt;
  if (!drive) return Error::kInvalidDrive;
  if (HasRoot(*drive)) return {};
  // Tells a lost drive that `ReconnectDrive` can try to bring back from one that it would refuse.
  return drive->reconnect ? Error::kConnectionUnavailable : Error::kInvalidDrive;
}

Status ReconnectDrive(char letter, HWND owner) {
  const auto drive = FindDrive(letter);
  if (!drive || !drive->reconnect) return Error::kInvalidDrive;
  // The callback's word is not enough: the folder must be there afterwards.
  return drive->reconnect(owner) && HasRoot(*drive) ? Error::kNone : Error::kBadNetworkPath;
}

}  // namespace varnix::platform
