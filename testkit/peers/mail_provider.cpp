// A mail client that notes each message and answers with the number in its subject. Like real ones,
// it leaves the working directory changed.

#include "varnix/platform/mail_provider.h"

#include <filesystem>
#include <span>

#include "platform/text.h"
#include "testkit/peers/journal.h"

using varnix::platform::TextOf;

std::uint32_t MAPISendMail(std::uintptr_t, HWND owner, const MailMessage* message,
                           std::uint32_t flags, std::uint32_t) {
  std::string note = fmt::format(
      "owner {} flags {} from {} [{}] [{}]", static_cast<std::uintptr_t>(owner), flags,
      TextOf(message->originator->name), TextOf(message->subject), TextOf(message->text));
  for (const auto& to : std::span(message->recipients, message->recipientCount)) {
    note += fmt::format(" {}:{}{}", static_cast<int>(to.role), to.name, TextOf(to.address));
  }
  for (const auto& file : std::span(message->attachments, message->attachmentCount)) {
    note += fmt::format(" {}={}@{}", TextOf(file.displayName), file.path, file.position);
  }
  varnix::testkit::Record("mail", note);
  std::filesystem::current_path("/");
  return varnix::platform::LeadingNumber(TextOf(message->subject));
}
