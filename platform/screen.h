#pragma once

#include <optional>

#include "varnix/platform/api.h"

namespace varnix::platform {

struct ScreenSize {
  int width, height;
};

/// In pixels; none without a display.
VARNIX_API std::optional<ScreenSize> MeasureScreen();

}  // namespace varnix::platform
