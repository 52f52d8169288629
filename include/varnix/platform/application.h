#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"
#include "varnix/platform/resources.h"

namespace varnix::platform {

enum class Icon { kWarning, kInformation, kError, kQuestion, kNone };
enum class Buttons { kOk, kOkCancel, kYesNo, kYesNoCancel, kRetryCancel };

/// How a message box or a dialog was closed. Exports hand these numbers to the host.
enum class Answer { kOk = 1, kCancel = 2, kRetry = 4, kYes = 6, kNo = 7 };

struct MessageBox {
  std::string text;
  Icon icon = Icon::kWarning;
  Buttons buttons = Buttons::kOk;
  std::string caption = {};  ///< Empty for the application's name.
  HWND owner = {};
  bool defaultsToNo = false;  ///< The Enter key answers No, not Yes.
};

}  // namespace varnix::platform

/// The host application, as the library sees it. A host derives from it and keeps one instance
/// alive while it uses the library. The profile and the strings may be asked for on any thread.
class VARNIX_API CWinApp {
 public:
  explicit CWinApp(std::string name);
  CWinApp(const CWinApp&) = delete;
  CWinApp& operator=(const CWinApp&) = delete;
  virtual ~CWinApp();

  const std::string& GetName() const { return name_; }

  /// The window that receives the library's messages; none at first.
  HWND GetMainWindow() const { return mainWindow_; }
  void SetMainWindow(HWND window) { mainWindow_ = window; }

  /// The names of the libraries in the extension chain, in the order in which they were loaded.
  static std::vector<std::string> GetExtensions();

  /// A value of the host's profile. The default has none.
  virtual std::optional<std::string> FindProfileValue(std::string_view section,
                                                      std::string_view key) const;

  /// A text of the host's string table. The default has none.
  virtual std::optional<std::string> FindString(unsigned id) const;

  /// A dialog template or a bitmap of the host. The defaults have none.
  virtual std::optional<varnix::platform::DialogTemplate> FindDialog(unsigned id) const;
  virtual std::optional<varnix::platform::Bitmap> FindBitmap(unsigned id) const;

  /// Does a piece of background work, and says whether there is more. `turn` counts from 0 each
  /// time that the messages have run out. The default has none.
  virtual bool OnIdle(int turn);

  /// Makes every message loop end from now on, those of open modal dialogs included.
  void PostQuitMessage() { quitting_ = true; }
  bool IsQuitting() const { return quitting_; }

  /// Shows a message box and waits for the answer, on the main window's thread when there is one.
  /// Without a display the default writes the text to stderr and gives the declining answer.
  virtual varnix::platform::Answer DoMessageBox(const varnix::platform::MessageBox& box);

  /// The library keeps the user waiting, or has finished. Calls nest; the default does nothing.
  virtual void DoWaitCursor(bool waiting);

  /// Shuts the user out of the main window and the modeless ones during a modal wait, or lets the
  /// user back in and activates the main window. Calls nest; the default does nothing.
  virtual void EnableWindows(bool enabled);

 private:
  std::string name_;
  std::atomic<HWND> mainWindow_{};
  std::atomic<bool> quitting_ = false;
};
