#include "platform/gui/print_job.h"

#include <FL/Fl_Printer.H>

#include <utility>

#include "platform/gui/toolkit.h"

namespace varnix::platform {
namespace {

// FLTK's own unit is the point, which is too coarse for thin rules and line spacing.
constexpr int kPixelsPerPoint = 8;

}  // namespace

std::unique_ptr<PrintJob> PrintJob::Ask() {
  if (!OpenDisplay()) return nullptr;
  auto printer = std::make_unique<Fl_Printer>();
  // Without a page count the dialog offers no range of pages.
  if (printer->start_job(0) != 0) return nullptr;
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
