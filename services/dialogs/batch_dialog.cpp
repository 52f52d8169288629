#include "varnix/batch_dialog.h"

#include <fmt/format.h>

#include "frame/boundary.h"
#include "platform/gui/canvas.h"
#include "platform/host.h"
#include "platform/text.h"
#include "varnix/help.h"

using namespace varnix::platform;
using varnix::frame::Guarded;

namespace {

constexpr unsigned kTemplate = 209;

enum ControlId {
  kLogList = 1073,
  kAtomicBar = 1084,
  kHelpButton = 1123,
  kSaveButton = 1154,
  kFirstStatusLine = 1223,
  kBatchBar = 1227,
  kCounter = 1228,
  kPrintButton = 1239,
  kInterruptButton = 1361,
  kBatchLabel = 1955,
  kBanner = 0xFFFF,
};

enum BitmapId {
  kInterruptBitmap = 234,
  kHelpBitmap = 659,
  kPrintBitmap = 660,
  kSaveBitmap = 689,
  kDoneBitmap = 701,
};

enum StringId {
  kCompletedText = 221,
  kBannerHint = 222,
  kInterruptedText = 440,
  kCloseText = 536,
  kInterruptQuestion = 58240,
};

constexpr Colour kTransparent = Rgb(0, 255, 255);
constexpr Colour kActiveText = Rgb(0, 0, 128);
constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kWhite = Rgb(255, 255, 255);

constexpr int kBorderWidth = 1;

bool UserWantsToInterrupt() {
  return ShowMessageBox({HostString(kInterruptQuestion), Icon::kWarning, Buttons::kYesNo}) ==
         Answer::kYes;
}

}  // namespace

CBatchProgressDlg::~CBatchProgressDlg() {
  if (backpointer_ != nullptr) *backpointer_ = nullptr;
  if (finishMessage_ != 0) Guarded([&] { SendMessage(MainWindow(), finishMessage_); });
}

bool CBatchProgressDlg::Create() {
  ClearCounters();
  const bool opened = Guarded(false, [&] { return CDialog::Create(kTemplate); });
  if (opened) modeless_ = true;
  return opened;
}

void CBatchProgressDlg::OnInitDialog() {
  log_.SubclassDlgItem(kLogList, this);
  counter_.SubclassDlgItem(kCounter, this);
  batchLabel_.SubclassDlgItem(kBatchLabel, this);
  batchBar_.SubclassDlgItem(kBatchBar, this);
  atomicBar_.SubclassDlgItem(kAtomicBar, this);
  for (int line = 0; line < 4; ++line) status_[line].SubclassDlgItem(kFirstStatusLine + line, this);
  SetWindowText(title_);
  ClearStatusLines();
  CreateBanner();

  const auto dress = [&](BitmapButton& button, ControlId id, BitmapId bitmap) {
    button.SubclassDlgItem(id, this);
    button.SetBitmap(bitmap, kTransparent);
    button.SetActiveTextColour(kActiveText);
  };
  dress(help_, kHelpButton, kHelpBitmap);
  dress(save_, kSaveButton, kSaveBitmap);
  dress(print_, kPrintButton, kPrintBitmap);
  dress(interrupt_, kInterruptButton, kInterruptBitmap);
  save_.EnableWindow(false);
  print_.EnableWindow(false);
}

// At the end the banner takes the place of the bars.
void CBatchProgressDlg::CreateBanner() {
  if (!batchLabel_.IsAttached() || !batchBar_.IsAttached()) return;
  const Rect from = batchLabel_.GetBounds();
  const Rect to = batchBar_.GetBounds();
  AddControl(
      {ControlKind::kStatic, kBanner, {from.x, from.y, to.right() - from.x, to.bottom() - from.y}});
  banner_.SubclassDlgItem(kBanner, this);
  banner_.ShowWindow(false);
}

void CBatchProgressDlg::Init(int titleId, const char* suffix, unsigned total) {
  Guarded([&] {
    ClearStatusLines();
    titleId_ = titleId;
    title_ = HostString(titleId).append(TextOf(suffix));
    total_ = total;
    SetWindowText(title_);
    counter_.SetWindowText(fmt::format("0/{}", total));
    batchBar_.SetRange(total);
    batchBar_.SetPos(0);
    atomicBar_.SetPos(0);
  });
}

void CBatchProgressDlg::Init(int titleId, unsigned total) { Init(titleId, nullptr, total); }

void CBatchProgressDlg::Reset(int) {
  ClearCounters();
  Init(titleId_, total_);
}

void CBatchProgressDlg::ClearCounters() { total_ = steps_ = done_ = 0; }

void CBatchProgressDlg::NextBatchTransaction() {
  batchBar_.StepIt();
  ++done_;
  Guarded([&] { counter_.SetWindowText(fmt::format("{}/{}", done_, total_)); });
  atomicBar_.SetPos(0);
}

void CBatchProgressDlg::InitAtomicProgressBar(unsigned steps) {
  steps_ = steps;
  atomicBar_.SetRange(steps);
  atomicBar_.SetPos(0);
}

void CBatchProgressDlg::AdvanceAtomicProgressBar() { atomicBar_.StepIt(); }

void CBatchProgressDlg::FillAtomicProgressBar() { atomicBar_.SetPos(steps_); }

void CBatchProgressDlg::TransactionStatusMessage(const char* text, unsigned line) {
  Guarded([&] { status_[line >= 2 && line <= 4 ? line - 1 : 0].SetWindowText(TextOf(text)); });
}

void CBatchProgressDlg::ClearStatusLines() {
  for (unsigned line = 1; line <= 4; ++line) TransactionStatusMessage("", line);
}

void CBatchProgressDlg::PostToLog(char* line) { PostToLog(static_cast<const char*>(line)); }

void CBatchProgressDlg::PostToLog(const char* line) {
  if (line == nullptr) return;
  Guarded([&] {
    log_.SetCurSel(log_.AddString(line));
    const int width = log_.GetTextWidth(line) + 3 * kBorderWidth;
    if (width > widestLine_) log_.SetHorizontalExtent(widestLine_ = width);
  });
}

void CBatchProgressDlg::ClearLog() {
  log_.ResetContent();
  widestLine_ = 0;
}

// Touches no member: any message may close the dialog, and so delete it.
bool CBatchProgressDlg::CheckForMessages() {
  return Guarded(true, [] {
    if (!PumpMessages()) return false;
    for (int turn = 0; Application() != nullptr && Application()->OnIdle(turn);) ++turn;
    return true;
  });
}

void CBatchProgressDlg::SetCancelled(bool byUser) {
  if (!modeless_) return;
  if (finished_) return CancelDialog();
  Guarded([&] {
    // Messages are handled while the question is open, and one of them may close the dialog.
    const HWND self = GetSafeHwnd();
    if (byUser && !cancelled_) {
      if (!UserWantsToInterrupt() || !IsWindow(self)) return;
      cancelled_ = interrupted_ = true;
    } else {
      finished_ = true;
    }
    KeepLog();
    if (IsWindow(self)) ShowEnd();
  });
}

void CBatchProgressDlg::ShowEnd() {
  save_.EnableWindow(true);
  print_.EnableWindow(true);
  interrupt_.SetWindowText(HostString(kCloseText));
  if (!cancelled_) interrupt_.SetBitmap(kDoneBitmap, kTransparent);
  interrupt_.SetFocus();
  if (banner_.IsAttached()) {
    for (Control* covered :
         std::initializer_list<Control*>{&batchLabel_, &counter_, &atomicBar_, &batchBar_}) {
      covered->ShowWindow(false);
    }
    banner_.ShowWindow(true);
  }
  Invalidate();
  cancelled_ = true;
}

void CBatchProgressDlg::OnPaint(Canvas& canvas) {
  if (!banner_.IsWindowVisible()) return;
  const Rect area = banner_.GetBounds();
  const auto line = [&](StringId text, const Font& font, int bottom) {
    canvas.Text(HostString(text), area.x + area.width / 2, area.y + bottom - font.height, font,
                interrupted_ ? kWhite : kBlue, Align::kCentre);
  };
  Guarded([&] {
    const Font large = {.height = canvas.Points(18), .bold = true, .italic = true};
    canvas.Fill(area, interrupted_ ? kRed : kWhite);
    line(interrupted_ ? kInterruptedText : kCompletedText, large,
         area.height / 2 + large.height / 2 - 5);
    line(kBannerHint, {.height = canvas.Points(10)}, area.height - 3);
  });
}

void CBatchProgressDlg::OnCommand(int id) {
  switch (id) {
    case kHelpButton:
      return OnHelp();
    case kInterruptButton:
      return OnInterrupt();
    case kPrintButton:
      return OnLogPrint();
    case kSaveButton:
      return OnLogSave();
    default:
      return CDialog::OnCommand(id);
  }
}

void CBatchProgressDlg::OnHelp() { VarnixHelp(kTemplate); }

void CBatchProgressDlg::OnInterrupt() {
  cancelled_ || finished_ ? CancelDialog() : SetCancelled(true);
}

void CBatchProgressDlg::CancelDialog() {
  Guarded([&] { OnCancel(); });
}
