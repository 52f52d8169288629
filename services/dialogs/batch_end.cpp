// How a batch ends, and the banner that says so.

#include <initializer_list>

#include "frame/boundary.h"
#include "platform/gui/canvas.h"
#include "platform/host.h"
#include "services/dialogs/batch_resources.h"
#include "varnix/batch_dialog.h"
#include "varnix/launchers.h"

using namespace varnix::platform;
using varnix::frame::Guarded;

namespace varnix::services {
namespace {

enum StringId {
  kCompletedText = 221,
  kBannerHint = 222,
  kInterruptedText = 440,
  kCloseText = 536,
};

constexpr Colour kRed = Rgb(255, 0, 0);
constexpr Colour kBlue = Rgb(0, 0, 255);
constexpr Colour kWhite = Rgb(255, 255, 255);

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;

void CBatchProgressDlg::SetCancelled(bool byUser) {
  if (!modeless_) return;
  if (finished_) return CancelDialog();
  Guarded([&] {
    // Messages are handled while the question is open, and one of them may close the dialog.
    const HWND self = GetSafeHwnd();
    if (byUser && !cancelled_) {
      if (!CancelDoubleCheck() || !IsWindow(self)) return;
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
    // A long host string would otherwise run over the dialog on either side.
    const Canvas::Clip clip(canvas, area);
    canvas.Fill(area, interrupted_ ? kRed : kWhite);
    line(interrupted_ ? kInterruptedText : kCompletedText, large,
         area.height / 2 + large.height / 2 - 5);
    line(kBannerHint, {.height = canvas.Points(10)}, area.height - 3);
  });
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
