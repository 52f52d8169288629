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

// A record is built on whatever came back for its template, even nothing.
std::string RestGetTemplate(const OrbelConnection& portal, std::string_view collection) {
  return Send(portal, {.path = {collection, "default"}}).json;
}

// Returns the new record's id.
std::optional<std::string> RestPostRecord(const OrbelConnection& portal,
                                          std::string_view collection, Body body) {
  return Send(portal, {Method::kPost, {collection}, {}, std::move(body), {201}}).Read(ReadBareText);
}

bool CreateContact(const OrbelConnection& portal, ContactInfo& client) {
  const std::string base = RestGetTemplate(portal, "v1/contacts");
  const auto id = RestPostRecord(portal, "v1/contacts", NewContactBody(base, client));
  if (id) client.contactId = *id;
  return id.has_value();
}

bool CreateClient(const OrbelConnection& portal, ContactInfo& client) {
  const std::string base = RestGetTemplate(portal, "v1/clients");
  const auto id =
      RestPostRecord(portal, "v1/clients", NewClientBody(base, client, client.contactId));
  if (id) client.clientId = *id;
  return id.has_value();
}

void MarkInactive(const OrbelConnection& portal, std::string_view clientId) {
  const Path path = {"v1/clients", clientId, "main"};
  if (const Reply main = Send(portal, {.path = path})) {
    Send(portal, {.method = Method::kPut, .path = path, .body = InactiveClientBody(main.json)});
  }
}

std::optional<std::string> UpdateContact(const OrbelConnection& portal, const ContactInfo& client) {
  const Path path = {"v1/contacts", client.contactId};
  const Reply fetched = Send(portal, {.path = path});
  if (!fetched) return std::nullopt;
  return Send(portal, {Method::kPut, path, {}, UpdatedContactBody(fetched.json, client)})
      .Read(ReadBareText);
}

void RestPutNationalIdentity(const OrbelConnection& portal, const ContactInfo& client) {
  Send(portal, {.method = Method::kPut,
                .path = {"v1/contacts", client.contactId, "national-identities",
                         NationalIdentityKind(client.entityType)},
                .body = NationalIdentityBody(client.nationalId)});
}

}  // namespace

std::optional<ContactInfo> RestGetClient(const OrbelConnection& portal, std::string_view clientId) {
  return Send(portal,
              {.path = {"v1/clients", clientId}, .query = {{"expand", "primaryContactExpanded"}}})
      .Read(ParseContactInfo);
}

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
  if (email == contact.emails.end()) email = contact.emails.begin();
  return varnix::frame::Guarded({}, [&] { return email->emailAddress; });
}

std::string AddOrbelClient(ContactInfo& client, bool& emailUnique, bool& notConnected) {
  notConnected = true;
  return WithSession({}, [&](const OrbelConnection& portal) -> std::string {
    notConnected = false;
    if (!CreateContact(portal, client) || !CreateClient(portal, client)) return {};
    if (g_nTxMode == 1 && client.isGuestdeckEnabled) {
      emailUnique = IsEmailUnique(portal, GetPrimaryEmail(client)).value_or(false);
      if (emailUnique) EnableGuestdeckAccess(portal, client);
    }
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
    const auto stored = RestGetClient(portal, client.clientId);
    if (!stored || stored->contactId.empty()) return std::nullopt;
    client.contactId = stored->contactId;
    auto answer = UpdateContact(portal, client);
    if (answer && !client.nationalId.empty()) RestPutNationalIdentity(portal, client);
    return answer;
  });
}
