#pragma once

// Paths as the library composes them: Windows-1252 text with either slash. Nothing here looks at
// the disk.

#include <string>
#include <string_view>

#include "platform/text.h"

namespace varnix::platform {

/// The size of a host's path buffer, terminator included.
inline constexpr std::size_t kMaxPath = 260;

constexpr bool IsSlash(char c) { return c == '\\' || c == '/'; }
constexpr bool HasDrive(std::string_view path) {
  return path.size() >= 2 && IsLetter(path[0]) && path[1] == ':';
}
constexpr bool IsUncPath(std::string_view path) { return path.starts_with("\\\\"); }

/// Four consecutive pieces that together are the path: "C:", "\Data\T1\", "VX1DB", ".bak".
struct PathParts {
  std::string_view drive, folder, name, extension;
};

/// The last component, which is empty when the path ends with a slash.
constexpr std::string_view FileNameOf(std::string_view path) {
  if (HasDrive(path)) path.remove_prefix(2);
  return path.substr(path.find_last_of("\\/") + 1);
}

/// All that comes before the last component, with the slash.
constexpr std::string_view FolderOf(std::string_view path) {
  return path.substr(0, path.size() - FileNameOf(path).size());
}

constexpr PathParts SplitPath(std::string_view path) {
  const std::size_t driveSize = HasDrive(path) ? 2 : 0;
  const std::string_view file = FileNameOf(path);
  const std::size_t dot = std::min(file.rfind('.'), file.size());
  return {path.substr(0, driveSize), FolderOf(path).substr(driveSize), file.substr(0, dot),
          file.substr(dot)};
}

/// `name` within `folder`, with a backslash between them where one is needed.
inline std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  if (!FileNameOf(folder).empty()) path += '\\';
  path += name;
  return path;
}

}  // namespace varnix::platform
