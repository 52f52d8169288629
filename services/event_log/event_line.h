#pragma once

#include <string>

#include "varnix/event_log.h"

namespace varnix::services {

/// An event as it is stored and uploaded: one XML element, without any CR or LF.
std::string EventLine(const AuditRecord& record);

}  // namespace varnix::services
