#pragma once

// Calls between threads. A thread that owns windows must keep serving them whenever it waits for
// another thread, or the two may end up waiting for each other.

#include <chrono>
#include <functional>
#include <thread>

#include "varnix/platform/window.h"

namespace varnix::platform {

/// Runs `call` on the thread that owns `window`, and waits for it as `SendMessage` does. What it
/// throws is thrown here. False, with nothing run, when the window is gone.
VARNIX_API bool CallOnWindowThread(HWND window, const std::function<void(CWnd&)>& call);

/// Whether this thread is handling a call that `sender` made and is still waiting for.
VARNIX_API bool IsServingCallFrom(std::thread::id sender);

/// A flag that one thread raises, once, and another waits for while it serves its windows.
class VARNIX_API Signal {
 public:
  void Raise();
  void Wait() const;
  /// False when the time ran out first.
  bool WaitFor(std::chrono::milliseconds patience) const;

 private:
  bool raised_ = false;  // Guarded by the lock of the message exchange.
};

}  // namespace varnix::platform
