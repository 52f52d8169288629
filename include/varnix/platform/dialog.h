#pragma once

// Real windows. They all belong to the thread that opens the first.

#include <memory>
#include <string_view>

#include "varnix/platform/resources.h"
#include "varnix/platform/window.h"

/// A button was pressed; wParam is its id.
inline constexpr unsigned WM_COMMAND = 0x0111;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

namespace varnix::platform {

class Canvas;
class Control;
class DialogPeer;

/// Handles all that is waiting for this thread's windows: input, painting and sent messages. A host
/// calls it from its message loop. False once the application has been told to quit.
VARNIX_API bool PumpMessages();

}  // namespace varnix::platform

/// A window built from a template. While it is not open, its operations do nothing.
class VARNIX_API CDialog : public CWnd {
 public:
  CDialog();
  ~CDialog() override;

  /// Opens the dialog and returns. False without a display, or when the host has no such template.
  bool Create(unsigned templateId);

  /// Opens the dialog and waits for `EndDialog`, whose result it returns; -1 when it cannot open.
  int DoModal(unsigned templateId);
  int DoModal(const varnix::platform::DialogTemplate& layout);
  void EndDialog(int result);

  /// Closes the dialog, then calls `PostNcDestroy`.
  void DestroyWindow();

  void SetWindowText(std::string_view caption);
  void SetDlgItemText(int id, std::string_view text);
  void AddControl(const varnix::platform::ControlTemplate& control);
  void Invalidate();

  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;

 protected:
  /// The controls exist, and the dialog is about to be shown.
  virtual void OnInitDialog() {}
  /// Any button. The default knows OK, which Enter also gives, and Cancel, which Escape gives.
  virtual void OnCommand(int id);
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  /// Paints over the controls.
  virtual void OnPaint(varnix::platform::Canvas&) {}
  /// The last thing that closing does, so it may delete the object.
  virtual void PostNcDestroy() {}

 private:
  friend varnix::platform::Control;
  friend varnix::platform::DialogPeer;

  bool Open(const varnix::platform::DialogTemplate& layout, bool modal);

  std::unique_ptr<varnix::platform::DialogPeer> peer_;
};
