#pragma once

// The help viewer, whose windows belong to the host's main window. It is loaded at the first call
// that finds it installed; until then nothing is shown. For the host's thread only.

#include <string>

#include "varnix/platform/help_viewer.h"

namespace varnix::platform {

/// Defines `type`, then displays `address`. False when no window came of it.
VARNIX_API bool ShowHelp(const HelpWindowType& type, const std::string& address);

VARNIX_API void CloseHelpWindows();

}  // namespace varnix::platform
