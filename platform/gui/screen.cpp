#include "platform/gui/screen.h"

#include <FL/Fl.H>

#include "platform/gui/toolkit.h"

namespace varnix::platform {

std::optional<ScreenSize> MeasureScreen() {
  if (!OpenDisplay()) return std::nullopt;
  Rect screen{};
  Fl::screen_xywh(screen.x, screen.y, screen.width, screen.height, 0);
  return ScreenSize{screen.width, screen.height};
}

}  // namespace varnix::platform
