#pragma once

// The steps that more than one family of exports takes. A bool says that the step succeeded, and
// none that it failed.

#include <cstdint>
#include <optional>
#include <string_view>

#include "portal/client/connection.h"
#include "varnix/portal_contact.h"

namespace varnix::portal {

inline constexpr std::string_view kContacts = "v1/contacts";
inline constexpr std::string_view kFilehallClients = "v1/filehall/clients";

/// A client with its primary contact.
std::optional<ContactInfo> RestGetClient(const OrbelConnection& portal, std::string_view clientId);

/// Whether no contact with Guestdeck or Crewdeck access has this primary address.
std::optional<bool> IsEmailUnique(const OrbelConnection& portal, std::string_view email);

bool EnableGuestdeckAccess(const OrbelConnection& portal, const ContactInfo& client);

/// Makes a contact a contributor to each of a client's tax projects. A grant that fails does not
/// keep the later ones from being made.
bool AddContributorPermission(const OrbelConnection& portal, std::string_view ownerClientId,
                              std::string_view memberContactId);

inline bool EnsureContributorPermission(const OrbelConnection& portal, const ContactInfo& client) {
  return AddContributorPermission(portal, client.clientId, client.contactId);
}

/// Has the portal open at the year for which the client was just given something. It is a courtesy,
/// and never changes the outcome of that step.
void RestPutDefaultTaxYear(const OrbelConnection& portal, std::string_view clientId,
                           std::int16_t taxYear);

bool RestDownloadSignedDocument(const OrbelConnection& portal, std::string_view documentGuid,
                                std::string_view path);

}  // namespace varnix::portal
