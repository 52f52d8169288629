/*
 * Shows the progress of a batch run: a counter and bar for the whole batch, a second bar for the
 * current item, four status lines and a log. After Create, the caller sets the totals with Init,
 * reports on each item as it runs, and calls CheckForMessages in between so that the window and
 * its buttons respond. The interrupt button only sets a flag at first, which leaves the running
 * work to stop by itself.
 */
#include "varnix/batch_dialog.h"

#include <fmt/format.h>

#include "frame/boundary.h"
#include "platform/host.h"
#include "platform/text.h"
#include "services/dialogs/batch_resources.h"
#include "varnix/help.h"

using namespace varnix::platform;
using varnix::frame::Guarded;

namespace varnix::services {
namespace {

constexpr Colour kActiveText = Rgb(0, 0, 128);

constexpr int kBorderWidth = 1;

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;

CBatchProgressDlg::~CBatchProgressDlg() {
  // The owner's pointer is cleared before the message goes out, so whoever handles it no longer
  // finds the dying dialog.
  if (backpointer_ != nullptr) *backpointer_ = nullptr;
  if (finishMessage_ != 0) Guarded([&] { SendMessage(MainWindow(), finishMessage_); });
}

bool CBatchProgressDlg::Create() {
  ClearCounters();
  const bool opened = Guarded(false, [&] { return CDialog::Create(kBatchTemplate); });
  // Set only for a window that really opened.
  if (opened) modeless_ = true;
  return opened;
}

void CBatchProgressDlg::OnInitDialog() {
  log_.SubclassDlgItem(kLogList, this);
  counter_.SubclassDlgItem(kCounter, this);
  batchLabel_.SubclassDlgItem(kBatchLabel, this);
  batchBar_.SubclassDlgItem(kBatchBar, this);
  atomicBar_.SubclassDlgItem(kAtomicBar, this);
  // The four status controls must have consecutive ids.
  for (int line = 0; line < 4; ++line) status_[line].SubclassDlgItem(kFirstStatusLine + line, this);
  SetWindowText(title_);
  ClearStatusLines();
  CreateBanner();

  const auto dress = [&](BitmapButton& button, BatchControl id, BatchBitmap bitmap) {
    button.SubclassDlgItem(id, this);
    button.SetBitmap(bitmap, kTransparent);
    button.SetActiveTextColour(kActiveText);
  };
  dress(help_, kHelpButton, kHelpBitmap);
  dress(save_, kSaveButton, kSaveBitmap);
  dress(print_, kPrintButton, kPrintBitmap);
  dress(interrupt_, kInterruptButton, kInterruptBitmap);
  // There is no log to save or print at the start, so both buttons begin disabled.
  save_.EnableWindow(false);
  print_.EnableWindow(false);
}

void CBatchProgressDlg::Init(int titleId, const char* suffix, unsigned total) {
  Guarded([&] {
    ClearStatusLines();
    // Kept so that Reset can load the same title again.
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
  // Counted outside the guard, so the number stays right even if its text cannot be shown. With a
  // total of 3, the second call shows 2/3.
  ++done_;
  Guarded([&] { counter_.SetWindowText(fmt::format("{}/{}", done_, total_)); });
  // The next item starts with an empty bar, which keeps its old range until InitAtomicProgressBar
  // is called.
  atomicBar_.SetPos(0);
}

void CBatchProgressDlg::InitAtomicProgressBar(unsigned steps) {
  steps_ = steps;
  atomicBar_.SetRange(steps);
  atomicBar_.SetPos(0);
}

void CBatchProgressDlg::AdvanceAtomicProgressBar() { atomicBar_.StepIt(); }

// Jumps to the end when an item finishes in fewer steps than announced.
void CBatchProgressDlg::FillAtomicProgressBar() { atomicBar_.SetPos(steps_); }

void CBatchProgressDlg::TransactionStatusMessage(const char* text, unsigned line) {
  // Lines count from 1: 2 to 4 map to the indexes 1 to 3, and anything else, such as 0 or 5, goes
  // to the first line.
  Guarded([&] { status_[line >= 2 && line <= 4 ? line - 1 : 0].SetWindowText(TextOf(text)); });
}

void CBatchProgressDlg::ClearStatusLines() {
  for (unsigned line = 1; line <= 4; ++line) TransactionStatusMessage("", line);
}

// The cast picks the const overload; without it this function would call itself.
void CBatchProgressDlg::PostToLog(char* line) { PostToLog(static_cast<const char*>(line)); }

void CBatchProgressDlg::PostToLog(const char* line) {
  if (line == nullptr) return;
  Guarded([&] {
    // Selecting the new line scrolls the list down to it.
    log_.SetCurSel(log_.AddString(line));
    const int width = log_.GetTextWidth(line) + 3 * kBorderWidth;
    // The scrollable width only grows: a text 200 wide sets it to 203, and a later one of 150
    // leaves it alone.
    if (width > widestLine_) log_.SetHorizontalExtent(widestLine_ = width);
  });
}

void CBatchProgressDlg::ClearLog() {
  log_.ResetContent();
  // Otherwise lines narrower than the old widest one would never set the width again.
  widestLine_ = 0;
}

// Touches no member: any message may close the dialog, and so delete it.
bool CBatchProgressDlg::CheckForMessages() {
  // An error while handling messages answers true, so it does not look like a request to quit.
  return Guarded(true, [] {
    if (!PumpMessages()) return false;
    // Idle work goes on with a rising turn number until OnIdle answers false. The application is
    // looked up again each time, as it may be gone after a turn.
    for (int turn = 0; Application() != nullptr && Application()->OnIdle(turn);) ++turn;
    return true;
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

void CBatchProgressDlg::OnHelp() { VarnixHelp(kBatchTemplate); }

void CBatchProgressDlg::OnInterrupt() {
  // The first press requests cancellation and keeps the dialog open; a second one, or any press
  // once the batch has finished, closes it.
  cancelled_ || finished_ ? CancelDialog() : SetCancelled(true);
}

void CBatchProgressDlg::CancelDialog() {
  // Closing may delete the dialog, so no member may be used after this.
  Guarded([&] { OnCancel(); });
}
