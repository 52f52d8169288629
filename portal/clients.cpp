/*
 * Creates, reads and updates client and contact records on the portal. The exported functions open
 * a session and run the Rest helpers inside it; those turn a ContactInfo into a request body and
 * read the answer as an optional that is empty on failure. A new client needs its contact first,
 * because the client record names the contact by id. Updates go the other way: they read what the
 * portal holds, lay the caller's values over it and put the whole record back. The ids found on
 * the way are written into the caller's ContactInfo.
 */
#include <algorithm>

#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/common.h"
#include "portal/forms/contacts.h"
#include "portal/operations.h"
#include "varnix/portal_clients.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

constexpr std::string_view kClients = "v1/clients";

// A record is built on whatever came back for its template, even nothing.
std::string RestGetTemplate(const OrbelConnection& portal, std::string_view collection) {
  return Send(portal, {.path = {collection, "default"}}).json;
}

// These two return the new record's id.
std::optional<std::string> RestPostContact(const OrbelConnection& portal, const std::string& base,
                                           const ContactInfo& client) {
  // The body and the success code are given by position here. 201 is the one status taken as
  // success, since the new id is what the caller needs.
  return Send(portal, {Method::kPost, {kContacts}, {}, NewContactBody(base, client), {201}})
      .Read(ReadBareText);
}

std::optional<std::string> RestPostClient(const OrbelConnection& portal, const std::string& base,
                                          const ContactInfo& client) {
  return Send(portal, {Method::kPost, {kClients}, {}, NewClientBody(base, client), {201}})
      .Read(ReadBareText);
}

// The contact stays on the portal, and its id in `client`, even when the client cannot be made.
bool CreateRecords(const OrbelConnection& portal, ContactInfo& client) {
  // NewClientBody writes client.contactId into the client's primary contact, so the contact must
  // be made and its id stored before the client's body is built.
  const auto contactId = RestPostContact(portal, RestGetTemplate(portal, kContacts), client);
  if (!contactId) return false;
  client.contactId = *contactId;
  const auto clientId = RestPostClient(portal, RestGetTemplate(portal, kClients), client);
  if (clientId) client.clientId = *clientId;
  return clientId.has_value();
}

// Reads the client's main record and puts it back with another status. Nothing is sent when the
// read fails, and the outcome is not reported: AddOrbelClient returns the new id either way.
void MarkInactive(const OrbelConnection& portal, std::string_view clientId) {
  const Path path = {kClients, clientId, "main"};
  if (const Reply main = Send(portal, {.path = path})) {
    Send(portal, {.method = Method::kPut, .path = path, .body = InactiveClientBody(main.json)});
  }
}

// Hands back the Reply itself, so that the caller can tell a failed read from a body before it
// builds an update on it.
Reply RestGetContact(const OrbelConnection& portal, std::string_view contactId) {
  return Send(portal, {.path = {kContacts, contactId}});
}

std::optional<std::string> RestPutContact(const OrbelConnection& portal, const std::string& base,
                                          const ContactInfo& client) {
  return Send(portal, {.method = Method::kPut,
                       .path = {kContacts, client.contactId},
                       .body = UpdatedContactBody(base, client)})
      .Read(ReadBareText);
}

// The kind of identity is part of the path, and the body holds the number alone. The result is
// dropped, so UpdateOrbelClient still returns the contact's answer if this fails.
void RestPutNationalIdentity(const OrbelConnection& portal, const ContactInfo& client) {
  Send(portal, {.method = Method::kPut,
                .path = {kContacts, client.contactId, "national-identities",
                         NationalIdentityKind(client.entityType)},
                .body = NationalIdentityBody(client.nationalId)});
}

}  // namespace

// Asks for the primary contact to be expanded, so one request brings the client together with its
// contact's details.
std::optional<ContactInfo> RestGetClient(const OrbelConnection& portal, std::string_view clientId) {
  return Send(portal,
              {.path = {kClients, clientId}, .query = {{"expand", "primaryContactExpanded"}}})
      .Read(ParseContactInfo);
}

// Both 200 and 201 count as success. The callers ask IsEmailUnique first and come here only when
// the address is free.
bool EnableGuestdeckAccess(const OrbelConnection& portal, const ContactInfo& client) {
  return Send(portal, {.method = Method::kPost,
                       .path = {"v1/filehall/legacy/clients"},
                       .body = RegistrationBody(client),
                       .success = {200, 201}})
      .succeeded;
}

}  // namespace varnix::portal

using namespace varnix::portal;

std::string GetPrimaryEmail(const ContactInfo& contact) {
  if (contact.emails.empty()) return {};
  auto email = std::ranges::find_if(contact.emails, &EmailEntry::isPrimary);
  // Without an entry marked primary the first one serves: of two unmarked addresses, the one at
  // index 0 is returned.
  if (email == contact.emails.end()) email = contact.emails.begin();
  return varnix::frame::Guarded({}, [&] { return email->emailAddress; });
}

std::string AddOrbelClient(ContactInfo& client, bool& emailUnique, bool& notConnected) {
  // Set before the session and cleared as its first step, so it stays true exactly when the
  // callback never ran.
  notConnected = true;
  return WithSession({}, [&](const OrbelConnection& portal) -> std::string {
    notConnected = false;
    if (!CreateRecords(portal, client)) return {};
    // emailUnique is written only on this branch. In another mode, or for a client without
    // Guestdeck, the caller's value stays as it was.
    if (g_nTxMode == 1 && client.isGuestdeckEnabled) {
      emailUnique = IsEmailUnique(portal, GetPrimaryEmail(client)).value_or(false);
      if (emailUnique) EnableGuestdeckAccess(portal, client);
    }
    // Comes last because it needs the client's new id.
    if (client.inactive) MarkInactive(portal, client.clientId);
    return client.clientId;
  });
}

ContactInfo GetContactInfo(std::string clientId, bool& failed) {
  return FetchWithSession(
      failed, [&](const OrbelConnection& portal) { return RestGetClient(portal, clientId); });
}

std::string UpdateOrbelClient(ContactInfo& client, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) -> std::optional<std::string> {
    // The contact id is taken from the portal and replaces the caller's, so the update goes to the
    // contact now linked to the client. A client without a contact ends the update.
    const auto stored = RestGetClient(portal, client.clientId);
    if (!stored || stored->contactId.empty()) return std::nullopt;
    client.contactId = stored->contactId;
    const Reply contact = RestGetContact(portal, client.contactId);
    if (!contact) return std::nullopt;
    auto answer = RestPutContact(portal, contact.json, client);
    // The identity follows only a contact update that gave an answer, and an empty one is not
    // sent.
    if (answer && !client.nationalId.empty()) RestPutNationalIdentity(portal, client);
    return answer;
  });
}
