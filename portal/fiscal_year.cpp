/*
 * Changes the dates of a client's fiscal year on the portal. The current record is fetched first,
 * because the update is a rewrite of that record and its id is needed for the path of the PUT. The
 * result is the id from the portal's answer.
 */
#include <fmt/format.h>

#include <chrono>

#include "platform/clock.h"
#include "portal/client/request.h"
#include "portal/client/session.h"
#include "portal/forms/common.h"
#include "portal/forms/links.h"
#include "varnix/portal_clients.h"

namespace varnix::portal {
namespace {

std::string TodayInUtc() {
  using namespace std::chrono;
  // Flooring to days drops the time of day: second 86399 is still 1970-01-01, and 86400 is
  // 1970-01-02. No time zone is applied.
  const year_month_day today = floor<days>(sys_seconds(seconds(platform::Now())));
  // Padded with zeros to a fixed width, so 5 March 2024 gives 2024-03-05.
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(today.year()),
                     static_cast<unsigned>(today.month()), static_cast<unsigned>(today.day()));
}

Reply RestGetFiscalYear(const OrbelConnection& portal, std::string_view clientPath) {
  return Send(portal,
              {.path = {"v1", clientPath, "fiscal-year"}, .query = {{"includePeriods", "true"}}});
}

// Takes the update by value so that its body can be moved into the request; the id is used for the
// path.
std::optional<std::string> RestPutFiscalYear(const OrbelConnection& portal,
                                             std::string_view clientPath, FiscalYearUpdate update) {
  return Send(portal, {.method = Method::kPut,
                       .path = {"v1", clientPath, "fiscal-year", update.id},
                       .body = std::move(update.body)})
      .Read(ReadDataId);
}

}  // namespace
}  // namespace varnix::portal

using namespace varnix::portal;

std::string UpdateOrbelYearEnd(std::string clientPath, std::string startDate, std::string endDate,
                               bool& failed) {
  return FetchWithSession(failed, [&](const OrbelConnection& portal) -> std::optional<std::string> {
    const Reply year = RestGetFiscalYear(portal, clientPath);
    // Without the stored year there is neither an id nor a base to rewrite, so nothing is sent.
    if (!year) return std::nullopt;
    return RestPutFiscalYear(portal, clientPath,
                             RewriteFiscalYear(year.json, {startDate, endDate, TodayInUtc()}));
  });
}
