#include "varnix/paths.h"

#include <tuple>

#include "frame/basic_state.h"
#include "frame/error_log.h"
#include "frame/host_buffer.h"
#include "frame/host_strings.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/host.h"

namespace varnix::frame {
namespace {

using platform::Error;
using platform::Status;

constexpr unsigned kReservedFileMessage = 469;

constexpr std::string_view kReservedNames[] = {
    "VX1SEC", "VX2SEC", "VX3SEC", "VX1DB", "VX2DB", "VX3DB",   "VXSUM",   "VX1EI",
    "VX2EI",  "VX3EI",  "VX1EA",  "VX2EA", "VX3EA", "VX1EFSU", "VX2EFSU", "VX3EFSU"};
constexpr std::string_view kReservedTags[] = {"VX1SEC",    "VX2SEC", "VX3SEC",
                                              "[MORLOINI", "VXSF",   "VARNIX"};

char g_supportFilePath[platform::kMaxPath];

// The shorter of the two decides how much is compared, so "V.txt" is reserved too.
bool HasReservedName(std::string_view path) {
  const std::string_view name = platform::SplitPath(path).name;
  return std::ranges::any_of(kReservedNames, [&](std::string_view reserved) {
    return platform::StartsWithNoCase(name, reserved) || platform::StartsWithNoCase(reserved, name);
  });
}

bool HasReservedContent(std::string_view path) {
  const auto file = platform::File::Open(path, platform::Access::kRead);
  char start[10] = {};
  return file && file->ReadAt(0, start) && std::ranges::any_of(kReservedTags, [&](auto tag) {
           return platform::FieldText(start).starts_with(tag);
         });
}

std::string CollapseBackslashes(std::string_view path) {
  std::string result;
  for (const char c : path) {
    const bool beginsNetworkPath = result == "\\";
    if (c != '\\' || !result.ends_with('\\') || beginsNetworkPath) result += c;
  }
  return result;
}

Status ProbeFolder(std::string_view folder, bool create) {
  if (create && !folder.empty() && !platform::IsFolder(folder)) {
    if (const Status created = platform::CreateFolder(folder); !created) return created;
  }
  const auto probe = platform::CreateUniqueFile(folder, "vx");
  if (probe) std::ignore = platform::RemoveFile(*probe);
  return probe.error();
}

bool CanWrite(const char* path, bool create, std::uint32_t* error) {
  const Status status = Guarded(Error::kNotEnoughMemory, [&]() -> Status {
    if (path == nullptr) return Error::kInvalidParameter;
    return ProbeFolder(platform::FolderOf(path), create);
  });
  if (error != nullptr) *error = static_cast<std::uint32_t>(status.error());
  return status.ok();
}

Status Reach(std::string_view path, bool reconnect) {
  Status drive = platform::CheckDriveOf(path);
  if (drive.error() == Error::kConnectionUnavailable && reconnect) {
    drive = platform::ReconnectDrive(path.front(), platform::MainWindow());
  }
  return drive ? platform::CheckExists(path) : drive;
}

bool LacksEndSlash(std::string_view path) {
  const bool bareDrive = path.size() == 2 && path[1] == ':';
  return !path.empty() && !path.ends_with('\\') && !bareDrive;
}

}  // namespace
}  // namespace varnix::frame

using namespace varnix;
using namespace varnix::frame;

char* EndSlashPath(char* path, int add) {
  const std::string_view text = platform::TextOf(path);
  const bool driveRoot = text.size() == 3 && text[1] == ':';
  if (add != 0 && LacksEndSlash(text)) platform::CopyText(path + text.size(), "\\");
  if (add == 0 && text.ends_with('\\') && !driveRoot) path[text.size() - 1] = '\0';
  return path;
}

void TrimSlashPath(CString& path) {
  Guarded([&] { path = CollapseBackslashes(path); });
}

bool IsDirectoryExists(const char* path) {
  return Guarded(false, [&] { return platform::IsFolder(platform::TextOf(path)); });
}

bool CanWriteToDirectory(const char* path, std::uint32_t* error) {
  return CanWrite(path, /*create=*/false, error);
}

bool CanWriteToDirectoryEx(const char* path, std::uint32_t* error) {
  return CanWrite(path, /*create=*/true, error);
}

std::uint32_t CheckPathAvailability(const char* path, bool reconnect) {
  return static_cast<std::uint32_t>(Guarded(Error::kNotEnoughMemory, [&] {
    const Status status = Reach(platform::TextOf(path), reconnect);
    if (!status) Log("{}", platform::Describe(status.error()));
    return status.error();
  }));
}

void ConvertLongToShortFileName(CString* longPath, CString* shortPath) {
  if (longPath == nullptr || shortPath == nullptr) return;
  Guarded([&] {
    if (const auto converted = platform::ShortPathOf(*longPath)) *shortPath = *converted;
  });
}

char* GetLongDataPath(unsigned module, char* buffer, int length) {
  StoreWhole(HostBuffer(buffer, length), Guarded({}, [&] {
               const int label = ModuleLabel(static_cast<int>(module));
               return platform::ProfileText("Login", fmt::format("DatapathT{}_0", label));
             }));
  return buffer;
}

char* SetSupportFilePath(char* path) {
  const std::size_t size = platform::TextOf(path, platform::kMaxPath).size();
  if (path == nullptr || size == platform::kMaxPath) return g_supportFilePath;
  // The longest path fills a host's buffer, and its backslash would be cut from the copy anyway.
  if (size < platform::kMaxPath - 1) EndSlashPath(path, 1);
  platform::SetFieldText(g_supportFilePath, path);
  return g_supportFilePath;
}

char* GetSupportFilePath() { return g_supportFilePath; }

int IsReservedFile(const char* path, bool showMessage) {
  return Guarded(0, [&] {
    if (path == nullptr || !(HasReservedName(path) || HasReservedContent(path))) return 0;
    if (showMessage) ShowHostString(kReservedFileMessage, platform::Icon::kError);
    return 1;
  });
}
