#include "platform/gui/save_dialog.h"

#include <FL/Fl_File_Chooser.H>

#include "platform/code_page.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "platform/gui/toolkit.h"
#include "platform/host.h"

namespace varnix::platform {
namespace {

std::optional<std::string> Choose(Fl_File_Chooser& chooser) {
  chooser.show();
  PumpUntil([&] { return chooser.shown() == 0; });
  if (chooser.shown() != 0 || chooser.value() == nullptr) return std::nullopt;
  return FromNativePath(chooser.value());
}

bool MayWrite(const std::string& path) {
  return !Exists(path) || ShowMessageBox({path + " exists already. Do you want to replace it?",
                                          Icon::kWarning, Buttons::kYesNo}) == Answer::kYes;
}

}  // namespace

std::optional<std::string> AskWhereToSave(const SaveRequest& request) {
  if (!OpenDisplay()) return std::nullopt;
  const std::string start = ToNativePath(JoinPath(request.folder, request.fileName)).value_or("");
  Fl_File_Chooser chooser(start.c_str(), AnsiToUtf8(request.filter).c_str(),
                          Fl_File_Chooser::CREATE, "Save As");
  chooser.preview(0);
  while (auto path = Choose(chooser)) {
    if (SplitPath(*path).extension.empty()) *path += '.' + request.extension;
    if (MayWrite(*path)) return path;
  }
  return std::nullopt;
}

}  // namespace varnix::platform
