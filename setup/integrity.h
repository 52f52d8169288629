#pragma once

#include <string_view>

namespace varnix::setup {

/// Logs a line of a layer that is not valid setup text. The first of a run is also audited and, if
/// the host's profile asks for it, shown.
void ReportIniDamage(std::string_view line);

}  // namespace varnix::setup
