#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/platform/cstring.h"
#include "varnix/platform/mail_provider.h"

namespace varnix::services {
struct MailLibrary;
}

/// A message for the user's own mail client, whose module stays loaded while any such object lives.
/// Only the note text is copied: every other text must stay valid until `Send` has returned.
class VARNIX_API CIMapi {
 public:
  CIMapi();
  CIMapi(const CIMapi& other);
  CIMapi& operator=(const CIMapi& other);
  ~CIMapi();

  /// 1 when WIN.INI announces a mail client and its module is there. The first answer is kept.
  static int HasEmail();

  /// Each adds one more and returns 1, or sets the error and returns 0.
  int To(const char* name);
  int Cc(const char* name);
  int Attach(const char* path, const char* name = nullptr);

  void Subject(const char* subject);
  void Text(const char* text);
  void From(const char* name);

  /// Hands the message over. Returns 1 also when the user cancels or cannot log on; 0, without a
  /// mail client or after showing the host's string 264.
  int Send(std::uint32_t flags = 0);

  /// The last error, which it clears: 1 no mail client, 2 one that cannot send, and 3, 4 or 5 for a
  /// failed `To`, `Cc` or `Attach`.
  unsigned Error();

 private:
  struct Draft {
    const char* subject = nullptr;
    std::string text;
    MailRecipient originator{};
    std::vector<MailRecipient> recipients;
    std::vector<MailAttachment> attachments;
  };

  MailMessage Compose();

  static std::weak_ptr<const varnix::services::MailLibrary> m_hInstMail;
  static int m_isMailAvail;  // -1 until it is first asked for.

  Draft draft_;
  unsigned error_ = 0;
  std::shared_ptr<const varnix::services::MailLibrary> library_;  // Null when it cannot send.
};

/// Sends a mail through the program QRVSMTP once the user has agreed, offering up to ten attempts.
/// Returns 1 when the program reported success. Null counts as empty.
VARNIX_API int EmailByBlat(const char* to, const char* cc, const char* subject, const char* body,
                           const char* attachment1, const char* attachment2);
VARNIX_API int EmailByBlat(const char* to, const char* subject, const char* body,
                           const char* attachment);

/// Posts a mail to the maker's support, and tells the user how it went. The attachment, if there is
/// one, is deleted once the server has replied, whatever it says. False, with nothing sent, when
/// the attachment cannot be read.
VARNIX_API bool EmailByHttps(CString from, CString to, CString subject, CString body,
                             CString attachmentPath);

/// Whether the text has the form of an address, with a dot in its domain.
VARNIX_API bool IsValidEmail(const char* address);
