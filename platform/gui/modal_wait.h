#pragma once

#include "platform/messages.h"

namespace varnix::platform {

/// Waits as if behind a modal dialog that is never seen: the windows stay painted and served, and
/// the user's clicks and keys are dropped. Only a modal window that opens meanwhile gets any. It
/// needs no display.
VARNIX_API void WaitModally(const Signal& finished);

}  // namespace varnix::platform
