#pragma once

// What the user's mail client offers: a module on the search path named "MAPI32.DLL", with the one
// function of Simple MAPI that the library calls. The records are laid out as that interface wants.

#include <cstdint>

#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

struct MailRecipient {
  enum class Role : std::uint32_t { kOriginator = 0, kTo = 1, kCc = 2 };

  std::uint32_t reserved;
  Role role;
  const char* name;
  const char* address;  ///< Null has the mail client resolve the name.
  std::uint32_t entryIdSize;
  const void* entryId;
};

struct MailAttachment {
  std::uint32_t reserved;
  std::uint32_t flags;
  std::uint32_t position;  ///< Of the character of the text that it is shown in place of.
  const char* path;
  const char* displayName;
  const void* fileType;
};

struct MailMessage {
  std::uint32_t reserved;
  const char* subject;
  const char* text;
  const char* messageType;
  const char* dateReceived;
  const char* conversationId;
  std::uint32_t flags;
  const MailRecipient* originator;
  std::uint32_t recipientCount;
  const MailRecipient* recipients;
  std::uint32_t attachmentCount;
  const MailAttachment* attachments;
};

/// Returns 0 when the mail went, 1 when the user cancelled, 3 when the logon failed, and otherwise
/// another error.
extern "C" VARNIX_API std::uint32_t MAPISendMail(std::uintptr_t session, HWND owner,
                                                 const MailMessage* message, std::uint32_t flags,
                                                 std::uint32_t reserved);
