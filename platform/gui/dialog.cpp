#include "varnix/platform/dialog.h"

#include <FL/Fl.H>

#include <deque>

#include "platform/gui/canvas.h"
#include "platform/gui/peers.h"
#include "platform/gui/toolkit.h"
#include "platform/host.h"
#include "platform/posix.h"

namespace varnix::platform {
namespace {

constexpr int kCannotOpen = -1;

using PostedCommands = std::deque<std::pair<HWND, int>>;

void SendOldestCommand(void*) {
  auto& commands = Immortal<PostedCommands>();
  const auto [dialog, id] = commands.front();
  commands.pop_front();
  SendMessage(dialog, WM_COMMAND, id);
}

std::optional<DialogTemplate> FindTemplate(unsigned id) {
  return Application() != nullptr ? Application()->FindDialog(id) : std::nullopt;
}

}  // namespace

void PostCommand(HWND dialog, int id) {
  Immortal<PostedCommands>().emplace_back(dialog, id);
  Fl::add_timeout(0, SendOldestCommand);
}

DialogPeer::DialogPeer(CDialog& dialog, const DialogTemplate& layout)
    : Fl_Double_Window(layout.width, layout.height), dialog_(dialog) {
  end();
  copy_label(ToLabel(layout.caption).c_str());
  int left = 0, top = 0, width = 0, height = 0;
  Fl::screen_work_area(left, top, width, height);
  position(left + std::max(width - w(), 0) / 2, top + std::max(height - h(), 0) / 2);
  // FLTK calls this for Escape and for the close box.
  callback([](Fl_Widget* self, void*) {
    PostCommand(static_cast<DialogPeer*>(self)->dialog_.GetSafeHwnd(), IDCANCEL);
  });
  for (const ControlTemplate& control : layout.controls) Add(control);
}

void DialogPeer::Add(const ControlTemplate& control) {
  add(controls_.emplace(control.id, ControlPeer::Make(control, dialog_.GetSafeHwnd()))
          ->second->widget());
}

ControlPeer* DialogPeer::Find(int id) const {
  const auto found = controls_.find(id);
  return found != controls_.end() ? found->second.get() : nullptr;
}

int DialogPeer::handle(int event) {
  const bool enter = Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter;
  if (event != FL_KEYBOARD || !enter) return Fl_Double_Window::handle(event);
  // Enter presses the plain button that has the focus. Anywhere else it means OK.
  auto* button = dynamic_cast<ButtonPeer*>(Fl::focus());
  button != nullptr && !button->HasPicture() ? button->do_callback()
                                             : PostCommand(dialog_.GetSafeHwnd(), IDOK);
  return 1;
}

void DialogPeer::draw() {
  Fl_Double_Window::draw();
  Canvas canvas(ScreenPixelsPerInch());
  dialog_.OnPaint(canvas);
}

}  // namespace varnix::platform

using namespace varnix::platform;

CDialog::CDialog() = default;
CDialog::~CDialog() = default;

bool CDialog::Open(const DialogTemplate& layout, bool modal) {
  if (peer_ || layout.width <= 0 || layout.height <= 0 || !OpenDisplay()) return false;
  peer_ = std::make_unique<DialogPeer>(*this, layout);
  if (modal) peer_->set_modal();
  const HWND self = GetSafeHwnd();
  OnInitDialog();
  if (!IsWindow(self) || !peer_) return false;
  peer_->show();
  return true;
}

bool CDialog::Create(unsigned templateId) {
  const auto layout = FindTemplate(templateId);
  return layout && Open(*layout, /*modal=*/false);
}

int CDialog::DoModal(unsigned templateId) {
  const auto layout = FindTemplate(templateId);
  return layout ? DoModal(*layout) : kCannotOpen;
}

int CDialog::DoModal(const DialogTemplate& layout) {
  if (!Open(layout, /*modal=*/true)) return kCannotOpen;
  PumpUntil([&] { return !peer_ || peer_->result; });
  const int result = peer_ ? peer_->result.value_or(IDCANCEL) : IDCANCEL;
  DestroyWindow();
  return result;
}

void CDialog::EndDialog(int result) {
  if (!peer_) return;
  peer_->result = result;
  peer_->hide();
}

void CDialog::DestroyWindow() {
  if (!peer_) return;
  peer_.reset();
  Fl::flush();  // A host that goes straight back to work should not leave the window on the screen.
  PostNcDestroy();
}

void CDialog::SetWindowText(std::string_view caption) {
  if (peer_) peer_->copy_label(ToLabel(caption).c_str());
}

void CDialog::SetDlgItemText(int id, std::string_view text) {
  if (ControlPeer* control = peer_ ? peer_->Find(id) : nullptr) control->SetText(text);
}

void CDialog::AddControl(const ControlTemplate& control) {
  if (peer_) peer_->Add(control);
}

void CDialog::Invalidate() {
  if (peer_) peer_->redraw();
}

LRESULT CDialog::WindowProc(unsigned message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND) OnCommand(static_cast<int>(wParam));
  return 0;
}

void CDialog::OnCommand(int id) {
  if (id == IDOK) return OnOK();
  if (id == IDCANCEL) return OnCancel();
}
