#pragma once

// Texts of the host's string table, on their way to the user.

#include <fmt/printf.h>

#include "platform/host.h"

namespace varnix::frame {

/// The host's string `id` as a printf pattern, or as it stands when the arguments do not fit it.
template <class... Arguments>
std::string FormatHostString(unsigned id, const Arguments&... arguments) {
  std::string pattern = platform::HostString(id);
  try {
    return fmt::sprintf(pattern, arguments...);
  } catch (const fmt::format_error&) {
    return pattern;
  }
}

inline platform::Answer ShowHostString(unsigned id, platform::Icon icon = platform::Icon::kWarning,
                                       platform::Buttons buttons = platform::Buttons::kOk) {
  return platform::ShowMessageBox({platform::HostString(id), icon, buttons});
}

}  // namespace varnix::frame
