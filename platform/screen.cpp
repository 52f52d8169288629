#include "platform/screen.h"

#include <X11/Xlib.h>

namespace varnix::platform {

// Asks the display itself, since the toolkit would end the process if there were none.
std::optional<ScreenSize> MeasureScreen() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  const int screen = XDefaultScreen(display);
  const ScreenSize size = {XDisplayWidth(display, screen), XDisplayHeight(display, screen)};
  XCloseDisplay(display);
  return size;
}

}  // namespace varnix::platform
