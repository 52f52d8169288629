#include <utility>

#include "frame/boundary.h"
#include "frame/host_strings.h"
#include "platform/files/file_system.h"
#include "platform/host.h"
#include "platform/system/module.h"
#include "platform/system/registry.h"
#include "platform/system/search_path.h"
#include "platform/text.h"
#include "varnix/mail.h"

namespace varnix::services {

struct MailLibrary {
  platform::Module module;
  decltype(MAPISendMail)* send = module.Find<decltype(MAPISendMail)>("MAPISendMail");
};

namespace {

enum MailError {
  kNoLibrary = 1,
  kNoSendFunction = 2,
  kToFailed = 3,
  kCcFailed = 4,
  kAttachFailed = 5
};
enum SendResult { kSent = 0, kCancelled = 1, kLogonFailed = 3 };

constexpr std::string_view kMailLibrary = "MAPI32.DLL";
constexpr std::uint32_t kAllowLogonDialog = 1;

constexpr unsigned kSendFailed = 264;
constexpr unsigned kInvalidMailLibrary = 61841;

bool IsMailClientInstalled() {
  return platform::SystemProfileNumber("MAIL", "MAPI", 0) != 0 &&
         platform::FindOnSearchPath(kMailLibrary);
}

template <class Entry>
int Append(std::vector<Entry>& entries, const char* name, const Entry& entry, unsigned& error,
           MailError failure) {
  const bool added = name != nullptr && frame::Guarded(false, [&] {
                       entries.push_back(entry);
                       return true;
                     });
  if (!added) error = failure;
  return added ? 1 : 0;
}

std::uint32_t HandOver(const MailLibrary& library, const MailMessage& message,
                       std::uint32_t flags) {
  const platform::WaitCursor cursor;
  const platform::KeptWorkingDirectory directory;
  const platform::DisabledWindows modal;
  return library.send(0, platform::MainWindow(), &message, flags | kAllowLogonDialog, 0);
}

}  // namespace
}  // namespace varnix::services

using namespace varnix;
using namespace varnix::services;

std::weak_ptr<const MailLibrary> CIMapi::m_hInstMail;
int CIMapi::m_isMailAvail = -1;

CIMapi::CIMapi() : library_(m_hInstMail.lock()) {
  if (library_) return;
  error_ = frame::Guarded(kNoLibrary, [&]() -> unsigned {
    const auto module = platform::Module::Load(kMailLibrary);
    if (!module) return kNoLibrary;
    const auto library = std::make_shared<const MailLibrary>(MailLibrary{*module});
    if (library->send == nullptr) {
      frame::ShowHostString(kInvalidMailLibrary);
      return kNoSendFunction;
    }
    m_hInstMail = library_ = library;
    return 0;
  });
}

CIMapi::CIMapi(const CIMapi& other) { *this = other; }

CIMapi& CIMapi::operator=(const CIMapi& other) {
  if (this == &other) return *this;
  // A copy that lacks part of the message must not be sent.
  library_ = nullptr;
  error_ = frame::Guarded(kNoLibrary, [&] {
    draft_ = other.draft_;
    library_ = other.library_;
    return other.error_;
  });
  return *this;
}

CIMapi::~CIMapi() = default;

int CIMapi::HasEmail() {
  if (m_isMailAvail == -1) m_isMailAvail = frame::Guarded(false, IsMailClientInstalled) ? 1 : 0;
  return m_isMailAvail;
}

int CIMapi::To(const char* name) {
  return Append(draft_.recipients, name, {.role = MailRecipient::Role::kTo, .name = name}, error_,
                kToFailed);
}

int CIMapi::Cc(const char* name) {
  return Append(draft_.recipients, name, {.role = MailRecipient::Role::kCc, .name = name}, error_,
                kCcFailed);
}

int CIMapi::Attach(const char* path, const char* name) {
  return Append(draft_.attachments, path, {.path = path, .displayName = name}, error_,
                kAttachFailed);
}

void CIMapi::Subject(const char* subject) { draft_.subject = subject; }

void CIMapi::Text(const char* text) {
  frame::Guarded([&] { draft_.text = platform::TextOf(text); });
}

void CIMapi::From(const char* name) { draft_.originator.name = name; }

int CIMapi::Send(std::uint32_t flags) {
  if (!library_) return 0;
  return frame::Guarded(0, [&] {
    const std::uint32_t result = HandOver(*library_, Compose(), flags);
    if (result == kSent || result == kCancelled || result == kLogonFailed) return 1;
    frame::ShowHostString(kSendFailed);
    return 0;
  });
}

unsigned CIMapi::Error() { return std::exchange(error_, 0); }

// Each attachment takes the place of a character of the text, so it gets a blank of its own.
MailMessage CIMapi::Compose() {
  for (MailAttachment& attachment : draft_.attachments) {
    attachment.position = static_cast<std::uint32_t>(draft_.text.size());
    draft_.text += ' ';
  }
  return {.subject = draft_.subject,
          .text = draft_.text.c_str(),
          .originator = &draft_.originator,
          .recipientCount = static_cast<std::uint32_t>(draft_.recipients.size()),
          .recipients = draft_.recipients.data(),
          .attachmentCount = static_cast<std::uint32_t>(draft_.attachments.size()),
          .attachments = draft_.attachments.data()};
}
