/*
 * Makes one client's primary contact a contributor to the tax projects of another client. The
 * member is resolved to a contact, the owner's projects are listed, and each project's permissions
 * are read before one is added. The portal is thus asked once or twice per project.
 */
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/links.h"
#include "portal/operations.h"
#include "varnix/portal_clients.h"

namespace varnix::portal {
namespace {

constexpr std::string_view kProjects = "v1/storage/projects";

// The filters narrow the list to tax projects whose primary association is this client.
std::optional<ProjectList> RestGetProjects(const OrbelConnection& portal,
                                           std::string_view clientId) {
  return Send(portal, {.path = {kProjects},
                       .query = {{"getScheduleItems", "true"},
                                 {"productType", "Tax"},
                                 {"primaryAssociationType", "Client"},
                                 {"primaryAssociationId", clientId}}})
      .Read(ReadProjects);
}

Reply RestGetProjectPermissions(const OrbelConnection& portal, std::string_view projectId) {
  return Send(portal, {.path = {kProjects, projectId, "permissions"}});
}

bool RestPutProjectPermission(const OrbelConnection& portal, std::string_view projectId,
                              std::string_view memberId) {
  return Send(portal, {.method = Method::kPut,
                       .path = {kProjects, projectId, "permissions"},
                       .body = ContributorBody(memberId),
                       .success = {204}})
      .succeeded;
}

}  // namespace

bool AddContributorPermission(const OrbelConnection& portal, std::string_view ownerClientId,
                              std::string_view memberContactId) {
  const auto projects = RestGetProjects(portal, ownerClientId);
  if (!projects) return false;
  // Starting from `whole` keeps an incomplete list from ending in success, though the projects
  // that are listed still get their grants.
  bool allShared = projects->whole;
  for (const std::string& project : projects->ids) {
    const Reply permissions = RestGetProjectPermissions(portal, project);
    // Failing to read permissions ends the loop at once, unlike a failed grant, and leaves earlier
    // grants in place.
    if (!permissions) return false;
    const auto shared = ReadIsContributor(permissions.json, memberContactId);
    if (!shared) return false;
    // A contact that already contributes is skipped, so the call can be repeated. With three
    // projects to grant and the second refused, the third is still granted and the result is
    // false.
    if (!*shared) allShared &= RestPutProjectPermission(portal, project, memberContactId);
  }
  return allShared;
}

}  // namespace varnix::portal

using namespace varnix::portal;

bool AddOrbelSharingPermissions(const std::string& memberClientId,
                                const std::string& ownerClientId) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    // Only the member needs resolving, since permissions name contacts while projects are looked
    // up by client id.
    const auto member = RestGetClient(portal, memberClientId);
    return member && AddContributorPermission(portal, ownerClientId, member->contactId);
  });
}
