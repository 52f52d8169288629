#include <fmt/format.h>

#include "frame/boundary.h"
#include "platform/text.h"
#include "varnix/diagnostics.h"
#include "varnix/dialogs.h"
#include "varnix/help.h"

namespace varnix::services {
namespace {

// Each dialog's help has its template's number.
enum TemplateId { kNotice = 264, kCalcErrorBtrv = 326, kCalcErrorOther = 327, kFileError = 333 };

constexpr std::size_t kLongestCalcMessage = 199;
constexpr std::size_t kLongestLogLine = 255;

// Shows the parts of a message that are tagged as its client and its error.
class CCalcErrorOther : public CDialog {
 public:
  explicit CCalcErrorOther(const char* message, TemplateId id = kCalcErrorOther)
      : id_(id), message_(platform::TextOf(message, kLongestCalcMessage)) {}

  void Show() { DoModal(id_); }

 protected:
  enum ControlId { kHelp = 1714, kClient = 1718, kError = 1719, kDescription = 1720 };

  void OnInitDialog() override {
    Fill(kClient, "Cli[");
    Fill(kError, "Err[");
  }

  void Fill(ControlId control, std::string_view tag) {
    const std::size_t at = message_.find(tag);
    if (at == std::string_view::npos) return;
    std::string_view part = message_.substr(at + tag.size());
    part = part.substr(0, part.find(']'));
    if (!part.empty()) SetDlgItemText(control, part);
  }

 private:
  void OnCommand(int id) override { id == kHelp ? VarnixHelp(id_) : CDialog::OnCommand(id); }

  TemplateId id_;
  std::string_view message_;
};

// An error of the database engine has a description too.
class CCalcErrorBtrv : public CCalcErrorOther {
 public:
  explicit CCalcErrorBtrv(const char* message) : CCalcErrorOther(message, kCalcErrorBtrv) {}

 private:
  void OnInitDialog() override {
    CCalcErrorOther::OnInitDialog();
    Fill(kDescription, "Des[");
  }
};

class CFileErrDlg : public CDialog {
 public:
  CFileErrDlg(std::string_view path, std::string error) : path_(path), error_(std::move(error)) {}

 private:
  enum ControlId { kHelp = 1735, kThirdChoice = 1736, kPath = 1737, kError = 1738 };

  void OnInitDialog() override {
    SetDlgItemText(kPath, path_);
    SetDlgItemText(kError, error_);
  }

  void OnCommand(int id) override {
    if (id == kHelp) return VarnixHelp(kFileError);
    id == kThirdChoice ? EndDialog(id) : CDialog::OnCommand(id);
  }

  std::string_view path_;
  std::string error_;
};

enum FileErrorKind { kBtrieve = 1, kReading = 2, kCheckSum = 3, kWriting = 4 };

// A user who cancels one error has had enough of them for this run.
bool g_fileErrorCancelled = false;

std::string CodeText(int code) {
  return code <= 10000 ? std::to_string(code) : fmt::format("{:X}", code);
}

// Read errors, those of a check sum among them, are never shown and need no text.
std::string ErrorText(int kind, int code) {
  if (kind == kBtrieve) return fmt::format("Btrieve err {}", code);
  return kind == kWriting ? fmt::format("i/o error {} writing", CodeText(code)) : CodeText(code);
}

void LogFileError(int kind, int code, std::string_view path) {
  const std::string what =
      kind == kBtrieve ? ErrorText(kind, code) : "Flat file err " + CodeText(code);
  LogError(
      fmt::format(" ~B={} ~M={}, on file {}", code, what, path).substr(0, kLongestLogLine).c_str());
}

int ReportFileError(int kind, int code, std::string_view path) {
  LogFileError(kind, code, path);
  if (g_fileErrorCancelled) return IDCANCEL;
  if (kind == kReading || kind == kCheckSum) return 0;
  const int answer = CFileErrDlg(path, ErrorText(kind, code)).DoModal(kFileError);
  g_fileErrorCancelled |= answer == IDCANCEL;
  return answer;
}

}  // namespace
}  // namespace varnix::services

using namespace varnix::services;
using varnix::frame::Guarded;

void CalcErrorBtrieve(char* message) {
  Guarded([&] { CCalcErrorBtrv(message).Show(); });
}

void CalcErrorOther(char* message) {
  Guarded([&] { CCalcErrorOther(message).Show(); });
}

int VxxFlatErrorReport(void* kind, int code, char* path) {
  const int kindNumber = static_cast<int>(reinterpret_cast<std::intptr_t>(kind));
  return Guarded(-1,
                 [&] { return ReportFileError(kindNumber, code, varnix::platform::TextOf(path)); });
}

void RealSoonNow() {
  Guarded([] { CDialog().DoModal(kNotice); });
}
