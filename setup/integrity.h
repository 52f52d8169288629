#pragma once

#include <string_view>

namespace varnix::setup {

/// Logs a line of a layer that is not valid setup text. The first of a run is also audited.
void ReportIniDamage(std::string_view line);

/// Tells the user once that such a line was found, if one was and the host's profile asks for it.
void WarnOfIniDamage();

}  // namespace varnix::setup
