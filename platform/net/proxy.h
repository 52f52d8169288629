#pragma once

#include <string>
#include <string_view>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// The address of the proxy through which the system reaches `host` by `scheme` ("http" or
/// "https"), as the usual environment variables say. Empty for a direct connection, which is how
/// the loopback address is always reached.
VARNIX_API std::string SystemProxyFor(std::string_view scheme, std::string_view host);

}  // namespace varnix::platform
