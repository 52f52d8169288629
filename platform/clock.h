#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// A moment on the user's calendar and clock. Months and days count from 1.
struct LocalTime {
  int year, month, day, hour, minute, second;
};

/// Seconds since 1970 UTC.
VARNIX_API std::int64_t Now();

/// None for a moment before 1970.
VARNIX_API std::optional<LocalTime> ToLocalTime(std::int64_t seconds);
VARNIX_API LocalTime LocalNow();

VARNIX_API void Sleep(std::chrono::milliseconds duration);

}  // namespace varnix::platform
