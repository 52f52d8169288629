#pragma once

#include <optional>
#include <string>

#include "varnix/platform/api.h"

namespace varnix::platform {

struct WindowsVersion {
  bool nt;  ///< Otherwise the family of Windows 95.
  int major, minor, build;
  std::string servicePack = {};
};

/// None on a system that is not Windows.
VARNIX_API std::optional<WindowsVersion> QueryWindowsVersion();

/// Whether the user has chosen a high-contrast theme, in GTK_THEME or in GTK's settings file.
VARNIX_API bool IsHighContrast();

/// Whether the print dialog would start with a printer, which like that dialog it asks of lpstat.
VARNIX_API bool HasDefaultPrinter();

}  // namespace varnix::platform
