#pragma once

// The step between the library's paths and the operating system's. The file operations take it by
// themselves; it is needed elsewhere only to hand a path to another program or library.

#include <optional>
#include <string>
#include <string_view>

#include "platform/status.h"
#include "varnix/platform/drives.h"

namespace varnix::platform {

/// The system's name for `path`. Each component is matched without case, the exact name first; from
/// the first that does not exist, they stay as written. Fails for a drive that is not mapped.
VARNIX_API Result<std::string> ToNativePath(std::string_view path);

/// The library's name for a path of the system.
VARNIX_API std::string FromNativePath(std::string_view native);

/// An argument for another program, in the system's encoding. It may hold a POSIX path.
std::string ToNativeText(std::string_view text);

/// `path` as a program of this system understands it, still in the library's encoding. A path that
/// cannot be resolved stays as it is. The full form does not depend on the working directory.
VARNIX_API std::string PathForOtherPrograms(std::string_view path);
VARNIX_API std::string FullPathForOtherPrograms(std::string_view path);

/// The path of `name` in the user's configuration folder; empty for a user without a home.
std::string UserConfigurationPath(std::string_view name);

/// `ToNativePath` without the look at the disk: right whenever the case is exact.
Result<std::string> ToLiteralNativePath(std::string_view path);

/// `errno` after a call on `native`, telling a missing folder from a missing file.
Error LastErrorAt(const std::string& native);

std::optional<Drive> FindDrive(char letter);

}  // namespace varnix::platform
