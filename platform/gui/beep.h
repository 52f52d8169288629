#pragma once

#include <chrono>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// Sounds a tone without waiting for its end. Silent while no window has been opened.
VARNIX_API void Beep(int hertz, std::chrono::milliseconds length);

}  // namespace varnix::platform
