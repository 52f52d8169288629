#pragma once

// The password edit, and the error dialogs from the host's templates. Without a display or its
// template, a dialog is not shown.

#include "varnix/platform/api.h"
#include "varnix/platform/controls.h"

/// An edit control that beeps at, and drops, the characters that its rule does not allow.
class VARNIX_API CVXPasswordEdit : public CEdit {
 public:
  CVXPasswordEdit();

  /// 1 allows letters, digits and the underscore; 2 all of printable ASCII but the blank, ']' and
  /// '`'. Both turn letters into capitals. Any other rule, as at first, is 2 with the case kept.
  void SetRule(int rule) { rule_ = rule; }

  void SetColours(unsigned textColour, unsigned backColour);
  void SetDefaultColours(bool readOnly);

  varnix::platform::Colour CtlColor(varnix::platform::TextColours& colours) override;
  LRESULT WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) override;
  virtual void OnChar(unsigned character, unsigned repeatCount, unsigned flags);

 private:
  int rule_ = 3;
  varnix::platform::TextColours colours_{};
};

/// Show the parts "Cli[...]" and "Err[...]" of a calculation error; the first, "Des[...]" too.
VARNIX_API void CalcErrorBtrieve(char* message);
VARNIX_API void CalcErrorOther(char* message);

/// Logs a file error of `kind` 1 (Btrieve), 2 (reading), 3 (check sum) or 4 (writing) and returns
/// the user's answer: 1 OK, 2 Cancel, 1736 the third button, or -1 when it could not be asked. Read
/// errors show nothing and return 0. After one Cancel, every report returns 2 unasked.
VARNIX_API int VxxFlatErrorReport(void* kind, int code, char* path);

/// Shows the host's notice about a feature to come.
VARNIX_API void RealSoonNow();
