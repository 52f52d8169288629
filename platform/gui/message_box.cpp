#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include <cstdio>

#include "platform/code_page.h"
#include "platform/gui/canvas.h"
#include "platform/gui/toolkit.h"
#include "platform/host.h"
#include "platform/messages.h"
#include "varnix/platform/controls.h"

namespace varnix::platform {
namespace {

struct Choice {
  Answer answer;
  const char* label;
};

// The declining answer comes last. The labels are FLTK's, where a host can translate them.
std::vector<Choice> ChoicesOf(Buttons buttons) {
  const Choice cancel = {Answer::kCancel, fl_cancel};
  switch (buttons) {
    case Buttons::kOkCancel:
      return {{Answer::kOk, fl_ok}, cancel};
    case Buttons::kYesNo:
      return {{Answer::kYes, fl_yes}, {Answer::kNo, fl_no}};
    case Buttons::kYesNoCancel:
      return {{Answer::kYes, fl_yes}, {Answer::kNo, fl_no}, cancel};
    case Buttons::kRetryCancel:
      return {{Answer::kRetry, "Retry"}, cancel};
    default:
      return {{Answer::kOk, fl_ok}};
  }
}

Answer WriteToStandardError(const MessageBox& box) {
  std::fprintf(stderr, "%s\n", AnsiToUtf8(box.text).c_str());
  return ChoicesOf(box.buttons).back().answer;
}

// Each button's id is its answer.
class BoxWindow : public CDialog {
 public:
  explicit BoxWindow(const MessageBox& box) : box_(box), choices_(ChoicesOf(box.buttons)) {}

  Answer Ask(const std::string& caption) { return Chosen(DoModal(Layout(caption))); }

 private:
  static constexpr int kMargin = 16;
  static constexpr int kWrapWidth = 460;
  static constexpr Rect kIcon = {kMargin, kMargin, 32, 32};
  static constexpr Rect kButton = {0, 0, 88, 28};

  // Whatever is no button's answer, such as Escape's, declines.
  Answer Chosen(int id) const {
    const auto choice = std::ranges::find(choices_, Answer{id}, &Choice::answer);
    return (choice != choices_.end() ? *choice : choices_.back()).answer;
  }

  // The buttons stay on the screen however long the text is.
  DialogTemplate Layout(const std::string& caption) const {
    const Rect room = MeasureLabel(ToLabel(box_.text), kWrapWidth);
    const Rect text = {box_.icon == Icon::kNone ? kMargin : kIcon.right() + kMargin, kMargin,
                       std::min(std::max(room.width, kWrapWidth / 2) + 2, Fl::w() * 3 / 4),
                       std::min(std::max(room.height, kIcon.height), Fl::h() * 3 / 4)};
    const int rowWidth = static_cast<int>(choices_.size()) * (kButton.width + kMargin);
    DialogTemplate layout = {caption,
                             std::max(text.right(), rowWidth) + kMargin,
                             text.bottom() + kButton.height + 2 * kMargin,
                             {{ControlKind::kStatic, 0, text, box_.text}}};

    Rect button = {layout.width - rowWidth, text.bottom() + kMargin, kButton.width, kButton.height};
    for (const auto& [answer, label] : choices_) {
      layout.controls.push_back(
          {ControlKind::kButton, static_cast<int>(answer), button, Utf8ToAnsi(label)});
      button.x += kButton.width + kMargin;
    }
    return layout;
  }

  void OnInitDialog() override {
    if (Control no; box_.defaultsToNo && no.SubclassDlgItem(static_cast<int>(Answer::kNo), this)) {
      no.SetFocus();
    }
  }

  void OnCommand(int id) override { EndDialog(id); }

  void OnPaint(Canvas& canvas) override {
    // In the order of `Icon`.
    constexpr std::pair<const char*, Colour> kSigns[] = {{"!", Rgb(224, 152, 0)},
                                                         {"i", Rgb(32, 96, 192)},
                                                         {"X", Rgb(200, 32, 32)},
                                                         {"?", Rgb(32, 96, 192)}};
    if (box_.icon == Icon::kNone) return;
    const auto [sign, colour] = kSigns[static_cast<int>(box_.icon)];
    canvas.Fill(kIcon, colour);
    canvas.Text(sign, kIcon.x + kIcon.width / 2, kIcon.y + 5, {.height = 24, .bold = true},
                Rgb(255, 255, 255), Align::kCentre);
  }

  const MessageBox& box_;
  std::vector<Choice> choices_;
};

}  // namespace

Answer ShowMessageBox(const MessageBox& box) {
  CWinApp* application = Application();
  if (application == nullptr) return WriteToStandardError(box);
  const HWND mainWindow = application->GetMainWindow();
  if (mainWindow == HWND{}) return application->DoMessageBox(box);

  // A box that nobody owns can fall behind the host's window, out of the user's sight, so the
  // main window owns each box whose caller named no other.
  MessageBox owned = box;
  if (owned.owner == HWND{}) owned.owner = mainWindow;
  // A main window that has gone means that the host is on its way out: nobody is left to ask.
  Answer answer{};
  const auto show = [&](CWnd&) { answer = application->DoMessageBox(owned); };
  return CallOnWindowThread(mainWindow, show) ? answer : WriteToStandardError(owned);
}

}  // namespace varnix::platform

using namespace varnix::platform;

Answer CWinApp::DoMessageBox(const MessageBox& box) {
  if (!OpenDisplay()) return WriteToStandardError(box);
  return BoxWindow(box).Ask(box.caption.empty() ? GetName() : box.caption);
}
