#pragma once

#include <span>

#include "varnix/platform/api.h"

namespace varnix::platform {

/// Says that all of a new buffer is about to be filled, so that the system may supply its memory in
/// large pages rather than stop for each small one. It is only a hint.
VARNIX_API void PrepareToFill(std::span<char> buffer);

}  // namespace varnix::platform
