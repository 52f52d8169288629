#pragma once

#include <cstddef>
#include <string>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// `count` lower-case hexadecimal digits from the system's random source. Throws without one.
VARNIX_API std::string RandomHexDigits(std::size_t count);

/// A random UUID in its standard form of 36 lower-case characters.
VARNIX_API std::string RandomGuid();

}  // namespace varnix::platform
