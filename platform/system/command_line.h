#pragma once

// Command lines by the rules of Windows. No shell ever sees them: only blanks, double quotes and
// the backslashes before a double quote mean anything.

#include <string>
#include <string_view>
#include <vector>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// `value` in double quotes, written so that it comes out as one argument, whatever it holds.
VARNIX_API std::string QuoteArgument(std::string_view value);

VARNIX_API std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace varnix::platform
