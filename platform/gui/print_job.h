#pragma once

#include <memory>

#include "platform/gui/canvas.h"

class Fl_Printer;

namespace varnix::platform {

/// One document on its way to the printer or file that the user chose. It ends with the object.
/// While it lives, all painting goes to it, so no messages may be pumped.
class VARNIX_API PrintJob {
 public:
  /// Shows the print dialog, in French or in English. Null when the user cancels, or there is no
  /// display.
  static std::unique_ptr<PrintJob> Ask(bool french);

  explicit PrintJob(std::unique_ptr<Fl_Printer> printer);
  ~PrintJob();

  /// The printable area, in the canvas's pixels.
  const Rect& page() const { return page_; }
  /// Measures at any time; paints once a page has been started.
  Canvas& canvas() { return canvas_; }

  /// Ends the page before it, if any.
  void StartPage();

 private:
  std::unique_ptr<Fl_Printer> printer_;
  Canvas canvas_;
  Rect page_{};
  bool inPage_ = false;
};

}  // namespace varnix::platform
