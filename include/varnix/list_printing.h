#pragma once

#include "varnix/platform/api.h"
#include "varnix/platform/controls.h"

namespace varnix::platform {
class PrintJob;
}

/// Prints the lines of a list box, with header lines, a footer and page numbers. An object prints
/// one document.
class VARNIX_API cPrintListBox {
 public:
  explicit cPrintListBox(CListBox* list);
  cPrintListBox(const cPrintListBox&) = delete;
  cPrintListBox& operator=(const cPrintListBox&) = delete;

  void SetBodyFont(double points, bool fixedPitch);
  /// The array and its texts must last until `Run` returns. Null entries are skipped.
  void SetHeaders(char** lines, int count);
  /// Leaves out so many characters at the start of every line.
  void SetDeletePrefix(int characters);
  /// The text is kept, but the footer always names the program, the user and the data path.
  void SetFooter(char* text);

  /// Shows the print dialog and prints. Without a list, a display or the user's consent, does
  /// nothing.
  void Run();

 protected:
  /// These work only within `Run`.
  void NewPage(int* page);
  void WriteFooter(int page);
  void DrawFullHorizontalLine(int y);

 private:
  enum Pass { kNotStarted, kCounting, kPrinting };

  int LayOutPages();
  void WriteHeaders(int page);

  CListBox* list_;
  double bodyPoints_ = 10;
  bool fixedPitch_ = false;
  char** headers_ = nullptr;
  int headerCount_ = 0;
  int deletePrefix_ = 0;
  char footer_[100] = {};

  varnix::platform::PrintJob* job_ = nullptr;
  Pass pass_ = kNotStarted;
  int y_ = 0;
  int pageCount_ = 0;
};
