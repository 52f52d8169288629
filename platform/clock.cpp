/*
 * Reads the system clock in whole seconds and splits such a time into local calendar fields.
 */
#include "platform/clock.h"

#include <ctime>
#include <thread>

namespace varnix::platform {

std::int64_t Now() { return std::time(nullptr); }

std::optional<LocalTime> ToLocalTime(std::int64_t seconds) {
  const std::time_t time = seconds;
  std::tm t{};
  // `localtime_r` fills the caller's own `t`, so threads share no result.
  if (seconds < 0 || localtime_r(&time, &t) == nullptr) return std::nullopt;
  // `tm` counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  return LocalTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

LocalTime LocalNow() { return ToLocalTime(Now()).value_or(LocalTime{1970, 1, 1, 0, 0, 0}); }

void Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

}  // namespace varnix::platform
