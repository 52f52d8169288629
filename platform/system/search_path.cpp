#include "platform/system/search_path.h"

#include <filesystem>

#include "platform/environment.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"

namespace varnix::platform {
namespace {

std::vector<std::string> PlacesFor(std::string_view name) {
  if (!FolderOf(name).empty()) return {std::string(name)};
  std::vector<std::string> places = {JoinPath(FolderOf(HostProgramPath()), name),
                                     JoinPath(WorkingDirectory(), name)};
  const std::string folders = EnvironmentValue("PATH").value_or("");
  for (const std::string_view folder : Split(folders, ':')) {
    if (!folder.empty()) places.push_back(JoinPath(FromNativePath(folder), name));
  }
  return places;
}

}  // namespace

std::string HostProgramPath() {
  std::error_code ignored;
  return FromNativePath(std::filesystem::read_symlink("/proc/self/exe", ignored).native());
}

std::optional<std::string> FindOnSearchPath(std::string_view name) {
  for (std::string& place : PlacesFor(name)) {
    if (Exists(place) && !IsFolder(place)) return std::move(place);
  }
  return std::nullopt;
}

}  // namespace varnix::platform
