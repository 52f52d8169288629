#include <tuple>

#include "frame/boundary.h"
#include "frame/host_strings.h"
#include "frame/settings.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/native_path.h"
#include "platform/system/command_line.h"
#include "platform/text.h"
#include "varnix/launchers.h"
#include "varnix/mail.h"

namespace varnix::services {
namespace {

using frame::ShowHostString;
using platform::Answer;
using platform::Buttons;
using platform::Icon;

constexpr std::string_view kMailBodyFile = "log\\vx#etext";
constexpr int kAttempts = 10;
constexpr int kWaitForEnd = 1;

constexpr unsigned kAskToSend = 255;
constexpr unsigned kAskToRetry = 256;
constexpr unsigned kGivenUp = 257;
constexpr unsigned kSent = 258;

struct Mail {
  std::string_view to, cc, subject, body, attachment1, attachment2;
};

// The mail program takes an empty value for a missing one.
std::string_view OrStar(std::string_view text) { return text.empty() ? "*" : text; }

std::string CommandLine(const Mail& mail, std::string_view server, std::string_view sender) {
  std::string line = "QRVSMTP " + platform::PathForOtherPrograms(kMailBodyFile);
  const auto add = [&](std::string_view option, std::string_view value) {
    line += fmt::format(" {} {}", option, platform::QuoteArgument(value));
  };
  add("-server", server);
  add("-s", OrStar(mail.subject));
  add("-t", mail.to.empty() ? mail.cc : mail.to);
  add("-i", sender);
  if (!mail.cc.empty()) add("-c", mail.cc);
  for (const std::string_view attachment : {mail.attachment1, mail.attachment2}) {
    if (!attachment.empty()) add("-attach", platform::PathForOtherPrograms(attachment));
  }
  return line;
}

bool RunOnce(const std::string& commandLine) {
  const platform::WaitCursor cursor;
  std::uint32_t result = 0;
  ConsoleSpawn(commandLine.c_str(), kWaitForEnd, /*hidden=*/true, &result, nullptr);
  return result == 0;
}

bool RunWithConsent(const std::string& commandLine) {
  if (ShowHostString(kAskToSend, Icon::kInformation, Buttons::kOkCancel) != Answer::kOk) {
    return false;
  }
  for (int attempt = 1; !RunOnce(commandLine); ++attempt) {
    if (attempt == kAttempts) {
      ShowHostString(kGivenUp);
      return false;
    }
    if (ShowHostString(kAskToRetry, Icon::kWarning, Buttons::kRetryCancel) != Answer::kRetry) {
      return false;
    }
  }
  ShowHostString(kSent, Icon::kInformation);
  return true;
}

bool SendByProgram(const Mail& mail) {
  const auto server = frame::TextSetting("MailServerHost");
  const auto sender = frame::TextSetting("MailSenderAddress");
  if (!server || !sender) return false;

  // Other hosts share this name. It stays closed to them, or their text could go out in this mail.
  const auto file =
      platform::File::Open(kMailBodyFile, platform::Access::kReadWrite,
                           platform::Creation::kCreateOrTruncate, platform::Sharing::kReadOnly);
  if (!file || !file->IsAt(kMailBodyFile)) return false;
  const bool sent = frame::Guarded(false, [&] {
    return file->Write(OrStar(mail.body)) && file->Sync() &&
           RunWithConsent(CommandLine(mail, *server, *sender));
  });
  std::ignore = platform::RemoveFile(kMailBodyFile);
  return sent;
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

int EmailByBlat(const char* to, const char* cc, const char* subject, const char* body,
                const char* attachment1, const char* attachment2) {
  using platform::TextOf;
  const Mail mail = {TextOf(to),   TextOf(cc),          TextOf(subject),
                     TextOf(body), TextOf(attachment1), TextOf(attachment2)};
  return frame::Guarded(0, [&] { return SendByProgram(mail) ? 1 : 0; });
}

int EmailByBlat(const char* to, const char* subject, const char* body, const char* attachment) {
  return EmailByBlat(to, "", subject, body, attachment, "");
}
