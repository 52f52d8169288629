/*
 * Adds and deletes relationships between clients, and adds the tax matters link of a contact. The
 * portal relates contacts, not clients, so FetchCouple first resolves both client ids and loads
 * the relationships of the first contact. Adding and deleting then search that list for the second
 * contact. To add, the type also has to be turned into a word and that word into the side id the
 * portal lists for the contact.
 */
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/links.h"
#include "portal/forms/words.h"
#include "portal/operations.h"
#include "varnix/portal_clients.h"

namespace varnix::portal {
namespace {

// Indexed by RelationshipType: values 2 and 3 are the two sides of the same PARENTCHILD
// relationship. The table is only read from value to word, so it needs no catchAll.
constexpr Words<RelationshipType, 6> kSides = {{"MARRIAGE_B", "COMMONLAWPARTNER_B", "PARENTCHILD_B",
                                                "PARENTCHILD_A", "DEPENDENT_A",
                                                "SIGNINGOFFICERCORPORATION_A"}};
constexpr std::string_view kTaxMattersSide = "TAXMATTERSCONTACT_B";

// The primary contacts of two clients. A relationship hangs on the first.
struct Couple {
  // Contact ids, not the client ids that the callers pass in.
  std::string contactA, contactB;
  std::string relationshipsOfA;  // JSON
};

Reply RestGetRelationships(const OrbelConnection& portal, std::string_view contactId) {
  return Send(portal, {.path = {kContacts, contactId, "relationships"}});
}

std::optional<Couple> FetchCouple(const OrbelConnection& portal, std::string_view clientIdA,
                                  std::string_view clientIdB) {
  const auto a = RestGetClient(portal, clientIdA);
  // The second client is not asked for when the first is missing, so the one test of `b` below
  // covers both failures.
  const auto b = a ? RestGetClient(portal, clientIdB) : std::nullopt;
  if (!b) return std::nullopt;
  return RestGetRelationships(portal, a->contactId).Read([&](const std::string& json) {
    // The JSON is kept unparsed because adding and deleting each read something different from it.
    return Couple{a->contactId, b->contactId, json};
  });
}

// The page size comes in as a whole parameter because the callers differ in its name as well as
// its value.
Reply RestGetRelationshipTypes(const OrbelConnection& portal, std::string_view contactId,
                               const Parameter& pageSize) {
  return Send(portal, {.path = {kContacts, contactId, "relationship-types"}, .query = {pageSize}});
}

std::optional<std::string> FindRelationshipSideId(const OrbelConnection& portal,
                                                  std::string_view contactId,
                                                  RelationshipType type) {
  // Only this one page is read, so the side has to be among its 100 entries.
  const Reply types = RestGetRelationshipTypes(portal, contactId, {"itemsPerPage", 100});
  return types ? ReadSideId(types.json, kSides.WordOf(type)) : std::nullopt;
}

// The relationship is created under contactA, and the body names contactB and the side. Swapping
// the two contacts would hang it on the other one.
Reply RestPostRelationship(const OrbelConnection& portal, std::string_view contactA,
                           std::string_view contactB, std::string_view sideId) {
  return Send(portal, {.method = Method::kPost,
                       .path = {kContacts, contactA, "relationships"},
                       .body = RelationshipBody(contactB, sideId),
                       .success = {200, 201}});
}

bool RestDeleteRelationship(const OrbelConnection& portal, std::string_view contactId,
                            std::string_view relationshipId) {
  return Send(portal, {Method::kDelete, {kContacts, contactId, "relationships", relationshipId}})
      .succeeded;
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;

std::string AddOrbelRelationship(std::string clientIdA, std::string clientIdB,
                                 RelationshipType type, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) -> std::optional<std::string> {
    const auto couple = FetchCouple(portal, clientIdA, clientIdB);
    // This uses the list fetched with the couple, so nothing has been posted yet when it gives up.
    if (!couple || !ReadIsUnrelated(couple->relationshipsOfA, couple->contactB)) {
      return std::nullopt;
    }
    const auto side = FindRelationshipSideId(portal, couple->contactA, type);
    if (!side) return std::nullopt;
    // The result is read from the portal's reply, not from the side id that was sent.
    return RestPostRelationship(portal, couple->contactA, couple->contactB, *side)
        .Read(ReadNewRelationshipSide);
  });
}

// The type plays no part: the relationship is found by the second contact alone. The clients must
// come in the same order as when it was added, since only the list of the first is searched.
bool DeleteOrbelRelationship(std::string clientIdA, std::string clientIdB,
                             RelationshipType /*type*/) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    const auto couple = FetchCouple(portal, clientIdA, clientIdB);
    if (!couple) return false;
    const std::string id = ReadRelationshipId(couple->relationshipsOfA, couple->contactB);
    // An empty id means that no relationship was found. Without this test the request would go out
    // with no relationship named in its path.
    return !id.empty() && RestDeleteRelationship(portal, couple->contactA, id);
  });
}

// Takes a contact id, unlike the functions above, so no client is looked up.
bool AddTaxMattersContact(std::string contactId) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    const Reply types =
        RestGetRelationshipTypes(portal, contactId, {"pagingDataRequest.itemsPerPage", 1000});
    if (!types) return false;
    // Whether it will do without a side is for the portal to say.
    const std::string side = ReadSideId(types.json, kTaxMattersSide).value_or("");
    // The contact stands on both ends, so the relationship links it to itself.
    return RestPostRelationship(portal, contactId, contactId, side).succeeded;
  });
}
