#pragma once

#include <optional>

#include "varnix/platform/api.h"

namespace varnix::platform {

struct ScreenSize {
  int width, height;
};

/// The main screen, in pixels; none without a display. For the thread that has the windows.
VARNIX_API std::optional<ScreenSize> MeasureScreen();

}  // namespace varnix::platform
