#pragma once

#include <functional>
#include <string>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

namespace varnix::platform {

/// What a drive letter stands for.
struct Drive {
  /// The drive's root, as the operating system names it.
  std::string folder;
  /// Set for a network drive only, which counts as disconnected while its root is missing. It
  /// brings the root back, asking the user under `owner` if it must, and says whether it did.
  std::function<bool(HWND owner)> reconnect = {};
};

/// Gives paths that begin with `letter` and a colon a meaning. No letter has one at first.
VARNIX_API void MapDrive(char letter, Drive drive);
VARNIX_API void UnmapDrive(char letter);

}  // namespace varnix::platform
