#pragma once

#include <string>

namespace varnix::frame {

/// "VX1WVE25" for module 1 and the year 2025.
std::string VersionFileName(int module, int year);

/// A version number as users see it: "39.11" for 4911.
std::string DisplayedVersion(int number);

}  // namespace varnix::frame
