#pragma once

#include <cstddef>
#include <string>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// `count` lower-case hexadecimal digits from the system's random source. Throws without one.
VARNIX_API std::string RandomHexDigits(std::size_t count);

}  // namespace varnix::platform
