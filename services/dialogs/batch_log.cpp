// What becomes of the batch dialog's log: kept in a rotating history, saved, or printed.

#include <fmt/format.h>

#include <tuple>

#include "frame/basic_state.h"
#include "frame/boundary.h"
#include "platform/files/file_replacement.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/gui/save_dialog.h"
#include "platform/host.h"
#include "varnix/batch_dialog.h"
#include "varnix/dates.h"
#include "varnix/list_printing.h"

using namespace varnix::platform;
using varnix::frame::Guarded;
using varnix::frame::UserReadsFrench;

namespace varnix::services {
namespace {

enum StringId { kTitleLabel = 2, kLogName = 8, kDataPathLabel = 9, kUserLabel = 58184 };

constexpr int kDefaultHistory = 5;
constexpr int kLongestHistory = 99;

// Each kind of batch, known by its title, has a history of its own.
char HistoryLetter(int titleId) {
  constexpr std::pair<int, char> kLetters[] = {{497, 'P'},   {58241, 'B'}, {58245, 'S'},
                                               {58248, 'R'}, {58657, 'M'}, {58663, 'E'},
                                               {58670, 'N'}, {58702, 'F'}};
  for (const auto& [id, letter] : kLetters) {
    if (id == titleId) return letter;
  }
  return 'O';
}

std::string HistoryPath(int titleId, int number) {
  return JoinPath(WorkingDirectory(),
                  fmt::format("LOG\\VX#BL_{}{}.TXT", HistoryLetter(titleId), number));
}

std::string LogText(std::string_view title, const CListBox& log) {
  std::string text =
      fmt::format("{} T{} {}\n{} {}\n{} {}\n{} {}\n", HostString(kTitleLabel),
                  frame::ModuleLabel(g_nTxMode), title, HostString(kDataPathLabel), g_szDataPath,
                  HostString(kUserLabel), g_szUserId, szCurrentDateVX(), szCurrentTimeVX());
  for (int line = 0; line < log.GetCount(); ++line) text.append(log.GetText(line)) += '\n';
  return ToDiskText(text);
}

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;

void CBatchProgressDlg::KeepLog() {
  const int history =
      std::min(ProfileNumber("System", "BatchLogHistory", kDefaultHistory), kLongestHistory);
  if (history < 1) return;
  // Each copy leaves the log below it where it was, so the history holds every log until the next
  // copy succeeds. One that fails ends the rotation, and the new log goes unkept: writing on would
  // lose the log that the failed copy should have moved up.
  for (int number = history; number >= 2; --number) {
    const Status copied =
        CopyFile(HistoryPath(titleId_, number - 1), HistoryPath(titleId_, number));
    if (!copied && !IsMissing(copied.error())) return;
  }
  const std::string newest = HistoryPath(titleId_, 1);
  if (log_.GetCount() == 0) std::ignore = RemoveFile(newest);
  LogSave(newest.c_str());
}

void CBatchProgressDlg::LogSave(const char* path) {
  if (log_.GetCount() == 0) return;
  Guarded([&] { std::ignore = WriteFile(TextOf(path), LogText(title_, log_)); });
}

void CBatchProgressDlg::OnLogSave() {
  Guarded([&] {
    const std::string folder = JoinPath(WorkingDirectory(), "Log");
    std::ignore = CreateFolder(folder);
    const HWND self = GetSafeHwnd();
    const auto path = AskWhereToSave(
        {folder, "Log.txt", "txt", HostString(kLogName) + " (*.txt)", UserReadsFrench()});
    if (path && IsWindow(self)) LogSave(path->c_str());
  });
}

void CBatchProgressDlg::OnLogPrint() {
  if (log_.GetCount() == 0) return;
  Guarded([&] {
    char name[100];
    char title[100];
    SetFieldText(name, HostString(kLogName));
    SetFieldText(title, title_);
    char* headers[] = {name, title};
    cPrintListBox printer(&log_);
    printer.SetHeaders(headers, 2);
    printer.Run();
  });
}
