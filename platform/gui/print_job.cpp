#include "platform/gui/print_job.h"

#include <FL/Fl.H>
#include <FL/Fl_Printer.H>

#include <utility>

#include "platform/gui/toolkit.h"
#include "platform/gui/wording.h"

namespace varnix::platform {
namespace {

// FLTK's own unit is the point, which is too coarse for thin rules and line spacing.
constexpr int kPixelsPerPoint = 8;

// FLTK builds the print dialog and its page of the printer's properties once, and keeps them with
// the words of that time. So whichever of them is open is given this job's words.
void RelabelOpenDialog(void* wording) {
  if (Fl_Window* open = Fl::modal()) static_cast<ToolkitWording*>(wording)->Relabel(*open);
  Fl::repeat_timeout(std::chrono::duration<double>(kPollInterval).count(), RelabelOpenDialog,
                     wording);
}

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Ask(bool french) {
  if (!OpenDisplay()) return nullptr;
  ToolkitWording wording(french);
  auto printer = std::make_unique<Fl_Printer>();
  Fl::add_timeout(0, RelabelOpenDialog, &wording);
  // Without a page count the dialog offers no range of pages.
  const int declined = printer->start_job(0);
  Fl::remove_timeout(RelabelOpenDialog, &wording);
  if (declined != 0) return nullptr;
  return std::make_unique<PrintJob>(std::move(printer));
}

PrintJob::PrintJob(std::unique_ptr<Fl_Printer> printer)
    : printer_(std::move(printer)), canvas_(72 * kPixelsPerPoint) {
  printer_->printable_rect(&page_.width, &page_.height);
  page_.width *= kPixelsPerPoint;
  page_.height *= kPixelsPerPoint;
}

PrintJob::~PrintJob() {
  if (inPage_) printer_->end_page();
  printer_->end_job();
}

void PrintJob::StartPage() {
  if (std::exchange(inPage_, true)) printer_->end_page();
  printer_->start_page();
  printer_->scale(1.0F / kPixelsPerPoint);
}

}  // namespace varnix::platform
