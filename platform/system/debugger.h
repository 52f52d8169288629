#pragma once

#include <string_view>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// Shows `text` to whoever is debugging the process, and to nobody otherwise.
VARNIX_API void WriteToDebugger(std::string_view text);

}  // namespace varnix::platform
