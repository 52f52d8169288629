/*
 * Requests, revokes and reads e-signatures on the portal, and downloads signed documents. A
 * request for a signature first makes sure that the client has Guestdeck access, enabling it if
 * need be; when that cannot be done, the user sees the reason in a message box and no PDF is
 * posted. The other calls are single requests, each in a session of its own. Envelopes and
 * documents have separate ids and separate paths: status changes and the last event go by
 * envelope, names and downloads by document.
 */
#include <fmt/format.h>

#include "frame/basic_state.h"
#include "platform/code_page.h"
#include "platform/host.h"
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/envelopes.h"
#include "portal/local_files.h"
#include "portal/operations.h"
#include "varnix/portal_esignatures.h"

namespace varnix::portal {
namespace {

using frame::Bilingual;

constexpr Bilingual kGuestdeckCaption = {"Enable Guestdeck access",
                                         "Activer l'accès au Guestdeck"_ansi};
// These texts are chosen in OpenGuestdeck. This one covers a client with no address whose first or
// last name, or both, is missing.
constexpr Bilingual kNoEmailNorNames = {
    "Guestdeck access could not be enabled because the Orbel client is missing an email address, "
    "and either the first or last name.\n\nPlease correct this in Orbel and try again.",
    "Impossible d'activer l'accès au Guestdeck parce que l'adresse courriel du client Orbel, et "
    "son prénom ou nom de famille sont manquants.\n\n"
    "Veuillez apporter les corrections nécessaires dans Orbel et réessayer."_ansi};
constexpr Bilingual kNoEmail = {
    "Guestdeck access could not be enabled because the Orbel client does not have an email "
    "address.\n\nPlease correct this in Orbel and try again.",
    "Impossible d'activer l'accès au Guestdeck parce que le client Orbel n'a pas d'adresse "
    "courriel.\n\n"
    "Veuillez apporter les corrections nécessaires dans Orbel et réessayer."_ansi};
constexpr Bilingual kNoNames = {
    "Guestdeck access could not be enabled because the Orbel client does not have both a first "
    "name and a last name.\n\nPlease correct this in Orbel and try again.",
    "Impossible d'activer l'accès au Guestdeck parce que le client Orbel n'a pas de prénom ou de "
    "nom de famille.\n\n"
    "Veuillez apporter les corrections nécessaires dans Orbel et réessayer."_ansi};
constexpr Bilingual kEmailTaken = {
    "Error enabling Guestdeck access. The email address must be unique.",
    "Impossible d'activer l'accès au Guestdeck. L'adresse courriel doit être unique."_ansi};
// Used both when the uniqueness check gives no answer and when enabling access fails, as neither
// is something the user can correct in the record.
constexpr Bilingual kTryLater = {
    "Guestdeck access could not be enabled at this time.\n\nPlease try again later.",
    "L'accès au Guestdeck ne peut être activé pour le moment.\n\n"
    "Veuillez réessayer plus tard."_ansi};

constexpr std::string_view kEnvelopes = "v1/signature/envelopes";
constexpr std::string_view kDocuments = "v1/signature/documents";

// The default when the profile has no Reminder entry. The portal is sent hours, so 100 days go out
// as 2400.
constexpr int kReminderDays = 100;
constexpr std::int64_t kHoursPerDay = 24;

// Gives the client Guestdeck access, or returns what stands in the way.
std::optional<Bilingual> OpenGuestdeck(const OrbelConnection& portal, const ContactInfo& client) {
  // An empty result means success, so a client who already has access passes without a further
  // request.
  if (client.isGuestdeckEnabled) return std::nullopt;
  const std::string email = GetPrimaryEmail(client);
  // Both names are needed. The record's own gaps are checked before the portal is asked anything,
  // so a client with an address but no family name gets kNoNames at once.
  const bool named = !client.givenName.empty() && !client.familyName.empty();
  if (email.empty()) return named ? kNoEmail : kNoEmailNorNames;
  if (!named) return kNoNames;

  // The answer has three states: empty when the check itself failed, false when the address is in
  // use, and true when it is free. The optional must be tested before its value is read.
  const auto unique = IsEmailUnique(portal, email);
  if (!unique) return kTryLater;
  if (!*unique) return kEmailTaken;
  return EnableGuestdeckAccess(portal, client) ? std::nullopt : std::optional(kTryLater);
}

// Only a client with Guestdeck access can sign.
bool PrepareSigner(const OrbelConnection& portal, std::string_view clientId, HWND owner) {
  // Reads the client anew, so access is judged by what the portal holds now. If this read fails,
  // the result is false and no message is shown.
  const auto client = RestGetClient(portal, clientId);
  if (!client) return false;
  const auto obstacle = OpenGuestdeck(portal, *client);
  if (obstacle) {
    // The box opens while the session callback is still running, so the request waits until the
    // user closes it.
    platform::ShowMessageBox({.text = frame::Localize(*obstacle),
                              .icon = platform::Icon::kError,
                              .caption = frame::Localize(kGuestdeckCaption),
                              .owner = owner});
  }
  return !obstacle;
}

std::optional<EsignEvent> RestPostSignatureRequest(const OrbelConnection& portal,
                                                   std::string_view clientId, Body pdf,
                                                   std::int16_t expirationDays,
                                                   std::int16_t taxYear) {
  // Kept in a variable rather than passed straight to Send, because the query may still gain an
  // entry below.
  Request request{.method = Method::kPost,
                  .path = {"v1/signature/client", clientId, "year", taxYear, "request"},
                  .query = {{"expirationDays", expirationDays},
                            {"product", fmt::format("T{}", frame::ModuleLabel(g_nTxMode))}},
                  .body = std::move(pdf),
                  .success = {201}};
  // The reminder period is sent in developer mode alone; otherwise the parameter is left out
  // altogether.
  if (IsDeveloperMode()) {
    const int days = PortalProfileNumber("Reminder", kReminderDays);
    // The 64-bit factor makes the product 64-bit as well, so a large number of days from the
    // profile does not overflow an int.
    request.query.push_back({"reminderPeriod", days * kHoursPerDay});
  }
  return Send(portal, request).Read(ReadNewEnvelope);
}

}  // namespace

// Outside the unnamed namespace because the upload of signed documents calls it within its own
// session, where GetOrbelEsignatureDocument would open another.
bool RestDownloadSignedDocument(const OrbelConnection& portal, std::string_view documentGuid,
                                std::string_view path) {
  return Download(portal, {kDocuments, documentGuid}, path);
}

}  // namespace varnix::portal

using namespace varnix::portal;

EsignEvent RequestOrbelEsignature(const std::string& clientId, const std::string& path,
                                  const std::wstring& fileName, std::int16_t expirationDays,
                                  std::int16_t taxYear, HWND owner, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) -> std::optional<EsignEvent> {
    // The signer comes first: without access the lambda ends here, before the PDF body is made.
    if (!PrepareSigner(portal, clientId, owner)) return std::nullopt;
    return RestPostSignatureRequest(portal, clientId, PdfBody(path, fileName), expirationDays,
                                    taxYear);
  });
}

// Opens a session for each envelope. The revocation walks call it once per outstanding request and
// count a false as a failure.
bool RevokeOrbelEsignatureRequest(const std::string& envelopeGuid) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return Send(portal, {Method::kPatch, {kEnvelopes, envelopeGuid, "status/revoked"}}).succeeded;
  });
}

bool GetOrbelEsignatureDocument(const std::string& documentGuid, const std::string& path) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return RestDownloadSignedDocument(portal, documentGuid, path);
  });
}

std::wstring GetOrbelEsignatureDocumentName(const std::string& documentGuid, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    // The name is read from the document's status reply, so the document itself is not downloaded.
    return Send(portal, {.path = {kDocuments, documentGuid, "status"}}).Read(ReadDocumentName);
  });
}

EsignEventWithComment GetOrbelEsignatureLastEvent(const std::string& envelopeGuid, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return Send(portal, {.path = {kEnvelopes, envelopeGuid}}).Read(ReadEnvelope);
  });
}
