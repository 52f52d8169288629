#include "varnix/list_printing.h"

#include <fmt/format.h>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/gui/print_job.h"
#include "varnix/dates.h"
#include "varnix/paths.h"
#include "varnix/versions.h"

using namespace varnix::platform;
using namespace varnix::frame;

namespace varnix::services {
namespace {

constexpr std::size_t kLongestLine = 299;
constexpr std::size_t kLongestHeader = 150;
constexpr Colour kBlack = 0;

// The page's measures, in its own pixels.
struct Layout {
  explicit Layout(PrintJob& job) : canvas(job.canvas()), page(job.page()) {}

  Canvas& canvas;
  Rect page;
  int left = canvas.Inches(0.75);
  int right = page.width - canvas.Inches(0.25);
  int topMargin = canvas.Inches(0.5);
  int bottomMargin = canvas.Inches(0.1);
  Font title = {.height = canvas.Points(14), .bold = true};
  Font header = {.height = canvas.Points(10), .bold = true};
  Font footer = {.height = canvas.Points(7)};
};

int LineHeight(const Font& font) { return font.height * 115 / 100; }

std::string Imprint() {
  char version[16] = "";
  char dataPath[kMaxPath] = "";
  GetVXVersion(g_nTxMode, g_nCurrentYear, version, false);
  GetLongDataPath(g_nTxMode, dataPath, sizeof dataPath);
  return fmt::format("Varnix T{} v{} - {} - {} - {}", ModuleLabel(g_nTxMode), version,
                     szCurrentDateVX(), g_szUserId, TextOf(dataPath, 256));
}

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;

cPrintListBox::cPrintListBox(CListBox* list) : list_(list) {}

void cPrintListBox::SetBodyFont(double points, bool fixedPitch) {
  bodyPoints_ = points;
  fixedPitch_ = fixedPitch;
}

void cPrintListBox::SetHeaders(char** lines, int count) {
  headers_ = lines;
  headerCount_ = lines != nullptr ? std::max(count, 0) : 0;
}

void cPrintListBox::SetDeletePrefix(int characters) { deletePrefix_ = std::max(characters, 0); }

void cPrintListBox::SetFooter(char* text) {
  SetFieldText(footer_, TextOf(text, sizeof footer_ - 1));
}

// Every footer names the last page, so the list is laid out twice: to count, then to print.
void cPrintListBox::Run() {
  if (list_ == nullptr || pass_ != kNotStarted) return;
  Guarded([&] {
    const KeptWorkingDirectory directory;
    const HWND list = list_->GetSafeHwnd();
    const auto job = PrintJob::Ask(UserReadsFrench());
    if (!job || !IsWindow(list)) return;  // The list may have gone while the dialog was open.
    job_ = job.get();
    pass_ = kCounting;
    pageCount_ = LayOutPages();
    pass_ = kPrinting;
    LayOutPages();
  });
  job_ = nullptr;
}

int cPrintListBox::LayOutPages() {
  const Layout layout(*job_);
  const Font body = {.height = layout.canvas.Points(bodyPoints_), .fixedPitch = fixedPitch_};
  const int lowestLine = layout.page.height - LineHeight(body) - LineHeight(layout.footer) -
                         layout.topMargin - layout.bottomMargin;
  int page = 0;
  NewPage(&page);
  for (int index = 0; index < list_->GetCount(); ++index) {
    const std::string line = ReplaceAll(list_->GetText(index), "&&", "&").substr(0, kLongestLine);
    if (y_ > lowestLine) NewPage(&page);
    if (pass_ == kPrinting && std::ssize(line) > deletePrefix_) {
      layout.canvas.Text(line.substr(deletePrefix_), layout.left, y_, body);
    }
    y_ += LineHeight(body);
  }
  return page;
}

void cPrintListBox::NewPage(int* page) {
  if (job_ == nullptr || page == nullptr) return;
  if (pass_ == kPrinting) job_->StartPage();
  y_ = Layout(*job_).topMargin;
  ++*page;
  if (headerCount_ > 0) WriteHeaders(*page);
  WriteFooter(*page);
}

void cPrintListBox::WriteHeaders(int page) {
  const Layout layout(*job_);
  Canvas& canvas = layout.canvas;
  DrawFullHorizontalLine(y_ - canvas.Inches(0.03));
  for (int index = 0; index < headerCount_; ++index) {
    if (headers_[index] == nullptr) continue;
    const std::string text(TextOf(headers_[index], kLongestHeader));
    const Font& font = page == 1 && index == 0 ? layout.title : layout.header;
    if (pass_ == kPrinting && page == 1) {
      canvas.Text(text, (layout.left + layout.right) / 2, y_, font, kBlack, Align::kCentre);
    } else if (pass_ == kPrinting) {
      canvas.Text(index == 0 ? text + " (cont.)" : text, layout.left, y_, font);
    }
    y_ += LineHeight(font);
  }
  DrawFullHorizontalLine(y_ + canvas.Inches(0.02));
  DrawFullHorizontalLine(y_ + canvas.Inches(0.045));
  y_ += 2 + canvas.Inches(0.045) + LineHeight(layout.title);
}

void cPrintListBox::WriteFooter(int page) {
  if (job_ == nullptr || pass_ != kPrinting) return;
  const Layout layout(*job_);
  const int y = layout.page.height - LineHeight(layout.footer) - layout.bottomMargin;
  DrawFullHorizontalLine(y - layout.canvas.Inches(0.02));
  layout.canvas.Text(Imprint(), layout.left, y, layout.footer);
  layout.canvas.Text(fmt::format("Page {} {} {}", page, Localize({"of", "de"}), pageCount_),
                     layout.right, y, layout.footer, kBlack, Align::kRight);
}

void cPrintListBox::DrawFullHorizontalLine(int y) {
  if (job_ == nullptr || pass_ != kPrinting) return;
  const Layout layout(*job_);
  const int pen = layout.canvas.Inches(0.01);
  layout.canvas.Fill({layout.left, y - pen / 2, layout.right - layout.left, pen}, kBlack);
}
