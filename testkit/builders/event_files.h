#pragma once

#include <fmt/format.h>

#include "testkit/installation.h"
#include "testkit/servers/loopback_server.h"
#include "testkit/servers/portal_setup.h"

namespace varnix::testkit {

/// Switches the event log on, and returns its folder for the year 2025.
inline fs::path EnableEventLog(Installation& installation) {
  installation.SetSwitch("EnableEventLogging", "yes");
  return installation.module() / "2025/event_logs";
}

/// A state file whose last upload was so long ago that the next one is due.
inline std::string OverdueEventState(int fileNumber) {
  return fmt::format("v1.0.0 1700000000 {}", fileNumber);
}

/// What a portal answers that accepts any session and any events.
inline HttpReply AcceptEvents(const HttpRequest& request) {
  return {request.Line() == kSessionCheck ? 200 : 204};
}

}  // namespace varnix::testkit
