#pragma once

#include <fmt/format.h>

#include "varnix/diagnostics.h"

namespace varnix::frame {

/// `LogError` with code 0 and a formatted message.
template <class... Arguments>
void Log(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
  LogError(fmt::format(format, std::forward<Arguments>(arguments)...).c_str());
}

}  // namespace varnix::frame
