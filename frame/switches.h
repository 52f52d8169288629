#pragma once

#include "varnix/diagnostics.h"

namespace varnix::frame {

/// The yes or no of a support switch, or `fallback` when it says neither.
inline bool IsSwitchOn(const char* key, bool fallback = false) {
  return GetMorloInternalConfig(key, &fallback);
}

}  // namespace varnix::frame
