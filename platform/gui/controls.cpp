#include "varnix/platform/controls.h"

#include <FL/Fl.H>
#include <FL/Fl_Progress.H>
#include <FL/fl_draw.H>

#include "platform/code_page.h"
#include "platform/gui/peers.h"
#include "platform/gui/toolkit.h"
#include "platform/host.h"

namespace varnix::platform {
namespace {

// Tells FLTK's list that no markup follows.
constexpr std::string_view kPlainLine = "@.";

// What `use` makes of the peer, or nothing when there is none or it is of another kind.
template <class Peer, class Use>
auto With(ControlPeer* peer, Use use) {
  auto* typed = dynamic_cast<Peer*>(peer);
  return typed != nullptr ? use(*typed) : std::invoke_result_t<Use, Peer&>();
}

Colour FromToolkit(Fl_Color colour) {
  const unsigned rgb = Fl::get_color(colour);
  return Rgb(rgb >> 24, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF);
}

}  // namespace

Control::~Control() {
  if (peer_ != nullptr) peer_->Attach(nullptr);
}

bool Control::SubclassDlgItem(int id, CDialog* dialog) {
  if (peer_ != nullptr) peer_->Attach(nullptr);
  ControlPeer* peer = dialog != nullptr && dialog->peer_ ? dialog->peer_->Find(id) : nullptr;
  if (peer != nullptr) peer->Attach(this);
  return IsAttached();
}

void Control::SetWindowText(std::string_view text) {
  if (peer_ != nullptr) peer_->SetText(text);
}

CString Control::GetWindowText() const { return peer_ != nullptr ? peer_->Text() : ""; }

void Control::EnableWindow(bool enabled) {
  With<Fl_Widget>(peer_, [&](auto& widget) { enabled ? widget.activate() : widget.deactivate(); });
}

bool Control::IsWindowEnabled() const {
  return With<Fl_Widget>(peer_, [](auto& widget) { return widget.active() != 0; });
}

void Control::ShowWindow(bool visible) {
  With<Fl_Widget>(peer_, [&](auto& widget) { visible ? widget.show() : widget.hide(); });
}

bool Control::IsWindowVisible() const {
  return With<Fl_Widget>(peer_, [](auto& widget) { return widget.visible() != 0; });
}

void Control::SetFocus() {
  With<Fl_Widget>(peer_, [](auto& widget) { widget.take_focus(); });
}

void Control::Invalidate() {
  With<Fl_Widget>(peer_, [](auto& widget) { widget.redraw(); });
}

Rect Control::GetBounds() const {
  return With<Fl_Widget>(peer_, [](auto& w) { return Rect{w.x(), w.y(), w.w(), w.h()}; });
}

BitmapButton::~BitmapButton() = default;

void BitmapButton::SetBitmap(unsigned id, Colour transparent) {
  const auto bitmap = Application() != nullptr ? Application()->FindBitmap(id) : std::nullopt;
  With<ButtonPeer>(peer(), [&](auto& button) { button.SetPicture(bitmap, transparent); });
}

void BitmapButton::SetActiveTextColour(Colour colour) {
  With<ButtonPeer>(peer(), [&](auto& button) { button.activeText = ToToolkit(colour); });
}

TextColours SystemEditColours(bool readOnly) {
  return {FromToolkit(FL_FOREGROUND_COLOR),
          FromToolkit(readOnly ? FL_BACKGROUND_COLOR : FL_BACKGROUND2_COLOR)};
}

}  // namespace varnix::platform

using namespace varnix::platform;

CStatic::~CStatic() = default;
CListBox::~CListBox() = default;
CProgressCtrl::~CProgressCtrl() = default;

LRESULT CEdit::WindowProc(unsigned message, WPARAM wParam, LPARAM) {
  if (message != WM_CHAR) return 0;
  With<EditPeer>(peer(), [&](auto& edit) { edit.Enter(static_cast<char>(wParam)); });
  return 0;
}

int CListBox::AddString(std::string_view line) {
  const std::string stored = std::string(kPlainLine) + AnsiToUtf8(line);
  With<ListPeer>(peer(), [&](auto& list) { list.add(stored.c_str()); });
  return GetCount() - 1;
}

int CListBox::GetCount() const {
  return With<ListPeer>(peer(), [](auto& list) { return list.size(); });
}

CString CListBox::GetText(int index) const {
  if (index < 0 || index >= GetCount()) return {};
  return Utf8ToAnsi(With<ListPeer>(peer(), [&](auto& list) { return list.text(index + 1); }) +
                    kPlainLine.size());
}

void CListBox::ResetContent() {
  With<ListPeer>(peer(), [](auto& list) { list.clear(); });
}

void CListBox::SetCurSel(int index) {
  With<ListPeer>(peer(), [&](auto& list) { list.select(index + 1); });
}

int CListBox::GetCurSel() const {
  return With<ListPeer>(peer(), [](auto& list) { return list.value(); }) - 1;
}

int CListBox::GetTextWidth(std::string_view line) const {
  return With<ListPeer>(peer(), [&](auto& list) {
    fl_font(list.textfont(), list.textsize());
    return static_cast<int>(fl_width(AnsiToUtf8(line).c_str()));
  });
}

void CListBox::SetHorizontalExtent(int width) {
  With<ListPeer>(peer(), [&](auto& list) { list.extent = width; });
  Invalidate();
}

int CListBox::GetHorizontalExtent() const {
  return With<ListPeer>(peer(), [](auto& list) { return list.extent; });
}

void CProgressCtrl::SetRange(std::uint32_t steps) {
  steps_ = steps;
  SetPos(position_);
}

void CProgressCtrl::SetPos(std::uint32_t position) {
  position_ = std::min(position, steps_);
  const float done = steps_ == 0 ? 0 : static_cast<float>(position_) / static_cast<float>(steps_);
  With<Fl_Progress>(peer(), [&](auto& bar) { bar.value(done); });
}

void CProgressCtrl::StepIt() {
  if (position_ < steps_) SetPos(position_ + 1);
}
