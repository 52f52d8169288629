#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace varnix::platform {

/// The value of an environment variable as the system holds it; none when it is unset or empty.
inline std::optional<std::string> EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return value;
}

}  // namespace varnix::platform
