/*
 * Reads a client's filed documents, their years and related settings from the portal, and enables
 * a client's access to them. Most functions are one request in one session, whose reply goes
 * through a reader from the forms. RestPutDefaultTaxYear is the exception: it takes an open
 * connection, because the document upload calls it within its own session.
 */
#include "portal/forms/filehall.h"

#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/common.h"
#include "portal/operations.h"
#include "varnix/portal_filehall.h"
#include "varnix/startup.h"

namespace varnix::portal {

// Returns nothing, so a failure here cannot turn a finished upload into a failed one.
void RestPutDefaultTaxYear(const OrbelConnection& portal, std::string_view clientId,
                           std::int16_t taxYear) {
  Send(portal, {.method = Method::kPut,
                .path = {kFilehallClients, clientId, "default-tax-year"},
                .body = DefaultTaxYearBody(clientId, taxYear)});
}

}  // namespace varnix::portal

using namespace varnix::portal;

std::vector<DocumentInfo> GetOrbelDocumentList(std::string clientId, std::int16_t taxYear,
                                               bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return Send(portal,
                {.path = {kFilehallClients, clientId, "years", taxYear, "client-documents"}})
        .Read(ReadDocuments);
  });
}

std::vector<std::int16_t> GetOrbelDocumentYears(std::string clientId, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return Send(portal, {.path = {kFilehallClients, clientId, "client-documents-years"}})
        .Read(ReadDocumentYears);
  });
}

bool GetOrbelDocument(std::string documentId, std::string path) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return Download(portal, {"v1/filehall/client-documents", documentId}, path);
  });
}

std::string GetTaxMattersContactId(std::string clientId, bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) {
    return GetIfAny(portal, {kFilehallClients, clientId, "tax-matters-contact"}).Read(ReadDataId);
  });
}

std::vector<std::string> GetOrbelProjectTemplates(bool& failed) {
  return FetchWithSession(failed, [](const OrbelConnection& portal) {
    // One page is requested and no other, so the page size is also the largest number of names
    // that can come back. The tax mode is part of the path.
    return Send(portal, {.path = {"project-templates", g_nTxMode},
                         .query = {{"pagingDataRequest.itemsPerPage", 1000}}})
        .Read(ReadTemplateNames);
  });
}

bool EnableFilehall(const ContactInfo& client, bool& emailUnique) {
  const bool succeeded = WithSession(false, [&](const OrbelConnection& portal) {
    const auto unique = IsEmailUnique(portal, GetPrimaryEmail(client));
    // A check without an answer is reported as not unique. The next line keeps the cases apart:
    // has_value is true for an address in use and false when the check failed. Neither enables
    // anything.
    emailUnique = unique.value_or(false);
    if (!emailUnique) return unique.has_value();
    // The permission is tried only once access has been enabled.
    return EnableGuestdeckAccess(portal, client) && EnsureContributorPermission(portal, client);
  });
  return !succeeded;
}
