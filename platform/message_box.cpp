#include <cstdio>

#include "platform/code_page.h"
#include "platform/host.h"
#include "platform/messages.h"

namespace varnix::platform {
namespace {

Answer DecliningAnswer(Buttons buttons) {
  if (buttons == Buttons::kOk) return Answer::kOk;
  return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

Answer WriteToStandardError(const MessageBox& box) {
  std::fprintf(stderr, "%s\n", AnsiToUtf8(box.text).c_str());
  return DecliningAnswer(box.buttons);
}

}  // namespace

Answer ShowMessageBox(const MessageBox& box) {
  CWinApp* application = Application();
  if (application == nullptr) return WriteToStandardError(box);
  const HWND mainWindow = application->GetMainWindow();
  if (mainWindow == HWND{}) return application->DoMessageBox(box);

  // A main window that has gone means that the host is on its way out: nobody is left to ask.
  Answer answer{};
  const auto show = [&](CWnd&) { answer = application->DoMessageBox(box); };
  return CallOnWindowThread(mainWindow, show) ? answer : WriteToStandardError(box);
}

}  // namespace varnix::platform

varnix::platform::Answer CWinApp::DoMessageBox(const varnix::platform::MessageBox& box) {
  return varnix::platform::WriteToStandardError(box);
}
