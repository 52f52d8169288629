/*
 * Uploads migration data to the portal: an archive as a multipart form, and event lines as one XML
 * document. Each entry point opens a session and sends a single request, whose status code alone
 * decides the result.
 */
#include <fmt/format.h>

#include "frame/basic_state.h"
#include "platform/code_page.h"
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/local_files.h"
#include "varnix/portal_uploads.h"

namespace varnix::portal {
namespace {

bool RestPostFamilyArchive(const OrbelConnection& portal, std::string_view path,
                           std::string_view fileName, std::string_view templateName) {
  const std::string module = fmt::format("T{}", frame::ModuleLabel(g_nTxMode));
  // The module and the year come from globals, so both must be set for the right return before the
  // upload starts.
  Request request{.method = Method::kPost,
                  .path = {"migration/file", module, g_nCurrentYear, "VXXFR"},
                  .body = FileBody(path, fileName, "application/zip"),
                  .success = {200, 201}};
  // The template name is converted from ANSI here, while the path goes to FileBody, which takes
  // UTF-8. An empty name leaves the parameter out altogether.
  if (!templateName.empty()) request.query = {{"templateName", platform::AnsiToUtf8(templateName)}};
  return Send(portal, request).succeeded;
}

bool RestPostEvents(const OrbelConnection& portal, const std::vector<std::string>& lines) {
  // The lines are joined as they stand, so each must already be well-formed XML in the ANSI code
  // page: <A/> and <B/> give <Events><A/><B/></Events>. An empty list still sends an empty Events
  // element.
  const std::string events = fmt::format("<Events>{}</Events>", fmt::join(lines, ""));
  return Send(portal, {.method = Method::kPost,
                       .path = {"migration/file/events"},
                       .body = Content{"application/xml", platform::AnsiToUtf8(events)},
                       .success = {204}})
      .succeeded;
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;

bool UploadVarnixFamilyToOrbel(std::string path, std::string fileName, std::string templateName) {
  return WithSession(false, [&](const OrbelConnection& portal) {
    return RestPostFamilyArchive(portal, path, fileName, templateName);
  });
}

bool UploadVarnixEvents(const std::vector<std::string>& lines) {
  return WithSession(false,
                     [&](const OrbelConnection& portal) { return RestPostEvents(portal, lines); });
}
