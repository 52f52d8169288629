#pragma once

// The portal's clients, and the links between them. portal_session.h says what all portal exports
// have in common.

#include <cstdint>
#include <string>
#include <vector>

#include "varnix/platform/api.h"
#include "varnix/portal_contact.h"

/// Creates a contact and its client, stores each new id in `client`, and returns the client's; the
/// empty text after a failure. `notConnected` says that there was no session.
///
/// Only for a T1 client who wants Guestdeck access is `emailUnique` written, and the access is
/// given only if it is true. It is false too when the portal could not be searched.
VARNIX_API std::string AddOrbelClient(ContactInfo& client, bool& emailUnique, bool& notConnected);

/// All that the portal has of one client, except its national identity.
VARNIX_API ContactInfo GetContactInfo(std::string clientId, bool& failed);

/// Rewrites the primary contact of `client.clientId`, and stores that contact's id in `client`.
/// The result is empty unless the portal answers with a bare text.
VARNIX_API std::string UpdateOrbelClient(ContactInfo& client, bool& failed);

/// Every client, sorted by code, without addresses and telephones. After a failure, those that had
/// arrived by then.
VARNIX_API std::vector<ContactInfo> GetOrbelClientContacts(bool& failed);

/// Always fails, without a request.
VARNIX_API std::vector<ContactInfo> GetOrbelContacts(bool& failed);

/// Makes the member client's primary contact a contributor to every tax project of the owner.
VARNIX_API bool AddOrbelSharingPermissions(const std::string& memberClientId,
                                           const std::string& ownerClientId);

enum class RelationshipType : std::int32_t {
  kSpouse,
  kCommonLawPartner,
  kParentChildB,
  kParentChildA,
  kDependant,
  kSigningOfficer,
};

/// Links the primary contacts of two clients, and returns the id of the relationship's side. Fails
/// when they are linked already, in whatever way.
VARNIX_API std::string AddOrbelRelationship(std::string clientIdA, std::string clientIdB,
                                            RelationshipType type, bool& failed);

/// Deletes the first link between them, whatever its type. False when there is none.
VARNIX_API bool DeleteOrbelRelationship(std::string clientIdA, std::string clientIdB,
                                        RelationshipType type);

/// Makes a contact its own contact for tax matters.
VARNIX_API bool AddTaxMattersContact(std::string contactId);

/// Replaces the periods of a client's fiscal year with one current period of each type, and returns
/// the fiscal year's id. `clientPath` is the client's path below "v1"; the dates go as they are.
VARNIX_API std::string UpdateOrbelYearEnd(std::string clientPath, std::string startDate,
                                          std::string endDate, bool& failed);
