#pragma once

// The installation's settings, which docs/settings.md lists. The file is read at each call, on any
// thread. A setting that is missing or malformed gives none and logs its name, never its value; the
// caller then fails its operation before changing anything.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace varnix::frame {

/// The values that a number may take, both ends included.
struct Bounds {
  std::int64_t lowest, highest;
};

/// A text that is not empty, in Windows-1252.
std::optional<std::string> TextSetting(const std::string& name);

std::optional<std::int64_t> NumberSetting(const std::string& name, Bounds bounds);

/// An array of exactly `count` whole numbers.
std::optional<std::vector<std::int64_t>> NumbersSetting(const std::string& name, std::size_t count,
                                                        Bounds bounds);

/// Logs a setting as malformed, for a caller that asks more of it than the functions above do.
void ReportBadSetting(const std::string& name);

}  // namespace varnix::frame
