/*
 * Files PDF documents with a client on the portal, either from a local path or by first
 * downloading a signed document and then uploading that copy. Both ways go through the same post,
 * and its success alone decides the result. Once the document is filed, permissions are granted to
 * the client's contact and, in one tax mode, to the corporation's signing officer. Those later
 * steps are best effort.
 */
#include <algorithm>

#include "platform/code_page.h"
#include "platform/files/file_system.h"
#include "platform/files/path.h"
#include "platform/text.h"
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/local_files.h"
#include "portal/operations.h"
#include "varnix/portal_cache.h"
#include "varnix/portal_uploads.h"
#include "varnix/startup.h"

namespace varnix::portal {
namespace {

// The PDF body is taken by value and moved into the request, so callers hand over a fresh one for
// each upload.
bool RestPostClientDocument(const OrbelConnection& portal, std::string_view clientId, Body pdf,
                            std::int16_t taxYear, Language language) {
  // A language other than English is sent as fr-CA.
  const char* locale = language == Language::kEnglish ? "en-US" : "fr-CA";
  return Send(portal, {.method = Method::kPost,
                       .path = {kFilehallClients, clientId, "years", taxYear, "client-documents"},
                       .query = {{"localeOverride", locale}},
                       .body = std::move(pdf),
                       .success = {201}})
      .succeeded;
}

// The portal id of a corporation's signing officer, as the cache has it.
std::optional<std::string> OfficerOf(std::string_view clientId) {
  // Serves both as the projection for the search and to read the officer's id, so both are taken
  // from the same field.
  const auto portalIdOf = [](const OrbelClientInfo& client) {
    return platform::FieldText(client.portalClientId);
  };
  // A failed cache read is treated like a missing officer: no id comes back, and the officer's
  // permission is skipped.
  bool failed = false;
  const auto clients = GetOrbelClientInfo(failed);
  const auto corporation = std::ranges::find(clients, clientId, portalIdOf);
  if (corporation == clients.end()) return std::nullopt;
  const OrbelClientInfoT2 pair = GetOrbelClientInfoT2(corporation->clientNumber, failed);
  if (!pair.hasOfficer) return std::nullopt;
  // Copied into a string because the pair it is read from ends with this function.
  return std::string(portalIdOf(pair.officer));
}

// The document is filed by now, so nothing that fails here is the upload's failure.
void GrantUploadPermissions(const OrbelConnection& portal, std::string_view clientId) {
  const auto client = RestGetClient(portal, clientId);
  if (client && client->isGuestdeckEnabled) EnsureContributorPermission(portal, *client);

  // Signing officers are looked up in mode 2 alone. The cache gives the officer's client id, but
  // the permission needs a contact id, hence the second read from the portal.
  const auto officerId = g_nTxMode == 2 ? OfficerOf(clientId) : std::nullopt;
  if (const auto officer = officerId ? RestGetClient(portal, *officerId) : std::nullopt) {
    AddContributorPermission(portal, clientId, officer->contactId);
  }
}

// The empty file that reserves the name stays.
std::optional<std::string> TemporaryPdfPath() {
  auto path = platform::CreateUniqueFile(platform::TemporaryDirectory(), "");
  if (!path) return std::nullopt;
  // The part after the last dot gives way to .pdf, so a file made as x.tmp yields x.pdf.
  return platform::AnsiToUtf8(path->substr(0, path->rfind('.')) + ".pdf");
}

// The file name is the portal's word as often as the user's, so it is kept within the folder.
std::optional<std::string> DownloadPath(std::wstring_view folder, std::wstring_view fileName) {
  // An empty folder means that the caller wants no lasting place for the file, and the file name
  // is then not used for the path.
  if (folder.empty()) return TemporaryPdfPath();
  const std::string name = platform::WideToUtf8(fileName);
  // A name with a .. segment is refused. Leading slashes are cut before joining, so \a.pdf in
  // folder C:\docs is joined as a.pdf.
  if (HasSegment(name, "..")) return std::nullopt;
  return platform::JoinPath(platform::WideToUtf8(folder), platform::TrimLeft(name, "\\/"));
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;

bool UploadOrbelDocument(std::string clientId, std::string path, std::wstring fileName,
                         std::int16_t taxYear, Language language) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    if (!RestPostClientDocument(portal, clientId, PdfBody(path, fileName), taxYear, language)) {
      return false;
    }
    // Runs only after the document is filed, and its result is not looked at. The e-signature
    // upload below leaves the default year alone.
    RestPutDefaultTaxYear(portal, clientId, taxYear);
    GrantUploadPermissions(portal, clientId);
    return true;
  });
}

bool UploadOrbelEsignatureDocument(const std::string& clientId, const std::string& documentGuid,
                                   const std::wstring& folder, const std::wstring& fileName,
                                   std::int16_t taxYear, Language language) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    const auto path = DownloadPath(folder, fileName);
    // The download must finish before PdfBody is made from the same path. If it fails, nothing is
    // posted.
    if (!path || !RestDownloadSignedDocument(portal, documentGuid, *path)) return false;
    if (!RestPostClientDocument(portal, clientId, PdfBody(*path, fileName), taxYear, language)) {
      return false;
    }
    GrantUploadPermissions(portal, clientId);
    return true;
  });
}
