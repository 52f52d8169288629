#include <tuple>

#include "frame/base64.h"
#include "frame/boundary.h"
#include "frame/error_log.h"
#include "frame/host_strings.h"
#include "frame/settings.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/net/https.h"
#include "varnix/mail.h"

namespace varnix::services {
namespace {

constexpr std::string_view kMimeBoundary = "----=_NextPart_000_0049_01C3E58E.C145F510";
constexpr std::string_view kFormDelimiter = "-----------------------------7d01bd289c0068";
constexpr std::size_t kFormOverhead = 258;

constexpr int kFirstErrorStatus = 400;
constexpr std::size_t kLongestErrorText = 1024;

constexpr unsigned kNotConfirmed = 921;
constexpr unsigned kConfirmed = 922;

struct Mail {
  std::string_view from, to, subject, body, attachmentPath;
};

enum class Verdict { kReceived, kNone, kError };

// A line break in a header's value would begin a header of the value's choosing.
std::string OneLine(std::string_view value) {
  std::string line(value);
  std::ranges::replace_if(line, [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

std::string TextPart(const Mail& mail) {
  return fmt::format(
      "x-sender: {0}\r\nx-receiver: {1}\r\nFrom: {0}\r\nSubject: {2}\r\nMIME-Version: 1.0\r\n"
      "Content-Type: multipart/mixed;\r\n\tboundary=\"{4}\"\r\n\r\n"
      "This is a multi-part message in MIME format.\r\n\r\n--{4}\r\n"
      "Content-Type: text/plain;\r\n\tcharset=\"iso-8859-1\"\r\n"
      "Content-Transfer-Encoding: 7bit\r\n\r\n{3}\r\n\r\n--{4}\r\n",
      OneLine(mail.from), OneLine(mail.to), OneLine(mail.subject), mail.body, kMimeBoundary);
}

std::string AttachmentPart(std::string_view path, std::string_view contents) {
  return fmt::format(
      "Content-Type: application/octet-stream;\r\n\tname=\"{0}\"\r\n"
      "Content-Transfer-Encoding: base64\r\n"
      "Content-Disposition: attachment;\r\n\tfilename=\"{0}\"\r\n\r\n{1}\r\n\r\n--{2}",
      OneLine(platform::FileNameOf(path)), frame::EncodeBase64Lines(contents), kMimeBoundary);
}

std::optional<std::string> MimeMessage(const Mail& mail) {
  if (mail.attachmentPath.empty()) return TextPart(mail);
  const auto contents = platform::ReadFile(mail.attachmentPath);
  if (!contents) return std::nullopt;
  return TextPart(mail) + AttachmentPart(mail.attachmentPath, *contents);
}

// The server wants the form's length within the form, and NULs fill it up to that length.
std::string FormBody(std::string_view message) {
  const std::size_t length = message.size() + kFormOverhead;
  std::string form = fmt::format(
      "{0}\r\nContent-Disposition: form-data; length={1:07}\r\n\r\n\r\n"
      "{0}\r\nContent-Disposition: form-data; \r\nContent-Type: text/plain\r\n\r\n{2}\r\n{0}--",
      kFormDelimiter, length, message);
  form.resize(length);
  return form;
}

// The server's error pages name its script.
Verdict Judge(const platform::HttpsReply& reply) {
  const bool refused = reply.status >= kFirstErrorStatus;
  for (const std::string_view line : platform::Split(reply.body, '\n')) {
    if (!refused && platform::Contains(line, "Received OK")) return Verdict::kReceived;
    if (platform::Contains(line, "SendFileSFP.asp")) {
      frame::Log("{}", platform::TrimRight(line));
      return Verdict::kError;
    }
  }
  if (refused) frame::Log("The support server answered with status {}.", reply.status);
  return refused ? Verdict::kError : Verdict::kNone;
}

bool PostToSupport(const Mail& mail) {
  const auto host = frame::TextSetting("SupportWebHost");
  const auto message = host ? MimeMessage(mail) : std::nullopt;
  if (!message) return false;

  const platform::HttpsReply reply =
      platform::SendHttps({.verb = platform::Verb::kPost,
                           .host = *host,
                           .target = "/IM/scripts/SendFileSFP.asp",
                           .agent = "Morlo",
                           .headers = {"Content-Type: multipart/form-data"},
                           .body = FormBody(*message)});
  if (!reply.error.empty()) {
    platform::ShowMessageBox({reply.error.substr(0, kLongestErrorText)});
    return false;
  }
  if (!mail.attachmentPath.empty()) std::ignore = platform::RemoveFile(mail.attachmentPath);
  const Verdict verdict = Judge(reply);
  frame::ShowHostString(verdict == Verdict::kReceived ? kConfirmed : kNotConfirmed);
  return verdict != Verdict::kError;
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

bool EmailByHttps(CString from, CString to, CString subject, CString body, CString attachmentPath) {
  return frame::Guarded(false,
                        [&] { return PostToSupport({from, to, subject, body, attachmentPath}); });
}
