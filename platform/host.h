#pragma once

// What the library asks of the host application. All of it may be called on any thread, and
// answers with its fallback while the process has no `CWinApp`.

#include <cstdint>
#include <string>
#include <string_view>

#include "varnix/platform/application.h"
#include "varnix/platform/window.h"

namespace varnix::platform {

/// The host's application object, or null.
VARNIX_API CWinApp* Application();

VARNIX_API HWND MainWindow();

VARNIX_API std::string ProfileText(std::string_view section, std::string_view key,
                                   std::string_view fallback = {});
VARNIX_API std::int32_t ProfileNumber(std::string_view section, std::string_view key,
                                      std::int32_t fallback);

/// A text of the host's string table; empty when it has none.
VARNIX_API std::string HostString(unsigned id);

/// Shows `box` through the host, on the main window's thread, and waits for the answer. The main
/// window owns a box that names no owner.
VARNIX_API Answer ShowMessageBox(const MessageBox& box);

/// Has the host show its wait cursor while the object lives.
class VARNIX_API WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};

/// Keeps the user out of the host's windows while the object lives.
class VARNIX_API DisabledWindows {
 public:
  DisabledWindows();
  DisabledWindows(const DisabledWindows&) = delete;
  DisabledWindows& operator=(const DisabledWindows&) = delete;
  ~DisabledWindows();
};

/// A library's place in the host's extension chain, for as long as the object lives.
class VARNIX_API ExtensionModule {
 public:
  explicit ExtensionModule(const char* name);
  ExtensionModule(const ExtensionModule&) = delete;
  ExtensionModule& operator=(const ExtensionModule&) = delete;
  ~ExtensionModule();

 private:
  const char* name_;
};

}  // namespace varnix::platform
