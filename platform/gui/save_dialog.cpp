#include "platform/gui/save_dialog.h"

#include <FL/Fl_File_Chooser.H>

#include "platform/code_page.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/files/path.h"
#include "platform/gui/toolkit.h"
#include "platform/gui/wording.h"
#include "platform/host.h"

namespace varnix::platform {
namespace {

struct Words {
  const char* title;
  std::string_view exists;
};

constexpr Words kEnglish = {"Save As", " exists already. Do you want to replace it?"};
constexpr Words kFrench = {"Enregistrer sous", " existe déjà. Voulez-vous le remplacer ?"_ansi};

std::optional<std::string> Choose(Fl_File_Chooser& chooser) {
  chooser.show();
  PumpUntil([&] { return chooser.shown() == 0; });
  if (chooser.shown() != 0 || chooser.value() == nullptr) return std::nullopt;
  return FromNativePath(chooser.value());
}

bool MayWrite(const std::string& path, const Words& words) {
  return !Exists(path) || ShowMessageBox({path + std::string(words.exists), Icon::kWarning,
                                          Buttons::kYesNo}) == Answer::kYes;
}

}  // namespace

std::optional<std::string> AskWhereToSave(const SaveRequest& request) {
  if (!OpenDisplay()) return std::nullopt;
  const Words& words = request.french ? kFrench : kEnglish;
  const ToolkitWording wording(request.french);
  const std::string start = ToNativePath(JoinPath(request.folder, request.fileName)).value_or("");
  Fl_File_Chooser chooser(start.c_str(), AnsiToUtf8(request.filter).c_str(),
                          Fl_File_Chooser::CREATE, words.title);
  chooser.preview(0);
  while (auto path = Choose(chooser)) {
    if (SplitPath(*path).extension.empty()) *path += '.' + request.extension;
    if (MayWrite(*path, words)) return path;
  }
  return std::nullopt;
}

}  // namespace varnix::platform
