#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// The full path of the running host's executable.
VARNIX_API std::string HostProgramPath();

/// The file of a program or module. A bare name is looked for beside the host's executable, in the
/// working directory and along PATH, in that order; any other is taken as the path that it is.
VARNIX_API std::optional<std::string> FindOnSearchPath(std::string_view name);

}  // namespace varnix::platform
