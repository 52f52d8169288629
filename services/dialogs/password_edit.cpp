#include "frame/boundary.h"
#include "platform/gui/beep.h"
#include "platform/text.h"
#include "varnix/dialogs.h"

using namespace varnix::platform;

namespace varnix::services {
namespace {

enum Rule { kIdentifier = 1, kCapitals = 2 };

bool Allows(int rule, unsigned code) {
  const char c = static_cast<char>(code);
  if (code > '~') return false;
  if (c == '\b' || IsLetter(c) || IsDigit(c)) return true;
  return Contains(rule == kIdentifier ? "_" : R"(~!@#$%^&*()_+-={}|[\:";'<>?,./)", c);
}

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;

CVXPasswordEdit::CVXPasswordEdit() { SetDefaultColours(false); }

void CVXPasswordEdit::SetColours(unsigned textColour, unsigned backColour) {
  colours_ = {textColour, backColour};
  Invalidate();
}

void CVXPasswordEdit::SetDefaultColours(bool readOnly) {
  const auto [text, background] = SystemEditColours(readOnly);
  SetColours(text, background);
}

Colour CVXPasswordEdit::CtlColor(TextColours& colours) {
  colours = colours_;
  return colours_.background;
}

// The low half of lParam is the repeat count and the high half the key's flags.
LRESULT CVXPasswordEdit::WindowProc(unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_CHAR) return CEdit::WindowProc(message, wParam, lParam);
  OnChar(static_cast<unsigned>(wParam), lParam & 0xFFFF, lParam >> 16 & 0xFFFF);
  return 0;
}

void CVXPasswordEdit::OnChar(unsigned character, unsigned repeatCount, unsigned flags) {
  if (!Allows(rule_, character)) return Beep(400, std::chrono::milliseconds(100));
  if (rule_ == kIdentifier || rule_ == kCapitals) character = ToUpper(static_cast<char>(character));
  varnix::frame::Guarded([&] { CEdit::WindowProc(WM_CHAR, character, repeatCount | flags << 16); });
}
