#pragma once

// Requests for electronic signatures. portal_session.h says what all portal exports have in common.

#include <cstdint>
#include <string>

#include "varnix/esign_event.h"
#include "varnix/platform/api.h"
#include "varnix/platform/handles.h"

/// What `EsignEvent::status` holds.
enum class EsignStatus : std::int32_t {
  kNone,
  kUploading,
  kPending,
  kRevoked,
  kViewed,
  kExpired,
  kDeclined,
  kSigned,
  kAgreed,
  kReviewed,
  kRetrieved,
  kHostPending,  ///< Never comes from the portal; it counts as outstanding.
};

struct EsignEventWithComment : EsignEvent {
  std::wstring comment;
};

/// Sends a PDF to a client for signature, and returns the new envelope's first event. A client
/// without Guestdeck access is given it first; a box under `owner` says why when that cannot be.
VARNIX_API EsignEvent RequestOrbelEsignature(const std::string& clientId, const std::string& path,
                                             const std::wstring& fileName,
                                             std::int16_t expirationDays, std::int16_t taxYear,
                                             HWND owner, bool& failed);

VARNIX_API bool RevokeOrbelEsignatureRequest(const std::string& envelopeGuid);

/// Downloads a signed document. The file at `path` is replaced only once all of it has arrived.
VARNIX_API bool GetOrbelEsignatureDocument(const std::string& documentGuid,
                                           const std::string& path);

VARNIX_API std::wstring GetOrbelEsignatureDocumentName(const std::string& documentGuid,
                                                       bool& failed);

/// An envelope's latest event, with the last comment that any of its events carries.
VARNIX_API EsignEventWithComment GetOrbelEsignatureLastEvent(const std::string& envelopeGuid,
                                                             bool& failed);

// The next three go through a client's cached records, from the newest installed year down to 2020.
// They carry on after a step that fails, and `failed` says whether any did.

/// Whether a T1 client has a request that is still outstanding.
VARNIX_API bool HasOrbelEsignaturePendingRequests(std::int32_t clientNumber, bool& failed);

/// Revokes those requests, leaving the cache as it is. With `ask`, the user must agree first.
/// Returns 6 (Yes), or the answer with which the user refused.
VARNIX_API int RevokeAllOrbelEsignatureRequests(std::int32_t clientNumber, bool ask, HWND owner,
                                                bool& failed);

/// The same for a T2 client's signing officer, who is then unlinked on the portal and removed from
/// the cache. The user is asked unless the profile suppresses that.
VARNIX_API int DeleteOrbelSigningOfficerClient(std::int32_t clientNumber, HWND owner, bool& failed);
