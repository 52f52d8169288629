#pragma once

#include <chrono>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// A receiver of window messages. It belongs to the thread that constructs it: messages are handled
/// there, and it must be destroyed there.
class VARNIX_API CWnd {
 public:
  CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  /// Senders that are still waiting for this window get the result 0.
  virtual ~CWnd();

  HWND GetSafeHwnd() const { return handle_; }

  /// Handles one message. The default ignores it and answers 0.
  virtual LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam);

 private:
  HWND handle_;
};

namespace varnix::platform {

/// Whether the object behind a handle still exists.
VARNIX_API bool IsWindow(HWND window);

/// Has `window` handle a message and returns its answer, or 0 when there is no such window. From
/// another thread this blocks until the window's thread serves the message; meanwhile the caller
/// serves what is sent to its own windows.
VARNIX_API LRESULT SendMessage(HWND window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

/// Handles what other threads have sent to this thread's windows, waiting up to `patience` for the
/// first. A host calls it from its message loop.
VARNIX_API void ServeSentMessages(std::chrono::milliseconds patience = {});

}  // namespace varnix::platform
