#pragma once

// The audit event log. Events wait in memory; every two minutes a worker thread writes them to the
// module's event files and uploads the finished ones. Nothing here has any effect unless the switch
// "EnableEventLogging" is on. Failures are not reported: the work waits for a later pass.

#include <cstdint>
#include <string>

#include "varnix/platform/api.h"

struct AuditRecord {
  std::int32_t ClientNumber = 0;
  std::string ClientStatus;
  std::string VarnixVer;
  std::string Duration;
  std::int16_t EventId = 0;
  std::string Memo;
  std::string PCName;
  std::int16_t PlanId = 0;
  std::int16_t TaxYear = 0;
  std::int32_t DateTime = 0;  ///< Seconds since 1970 UTC. An earlier moment counts as 0.
  std::int32_t TxMode = 0;
  std::string UserId;
};

/// Queues an event, or drops it while the log is stopped. It never waits for another process.
VARNIX_API void AddLogEvent(const AuditRecord& record);

/// Repairs the folder's state file if need be and starts the worker, unless it runs already.
VARNIX_API void StartEventLoggingThread();

/// Writes the queued events and waits for the worker to end, serving the messages that an upload in
/// progress sends meanwhile. The library may be unloaded afterwards. Called from the handler of
/// such a message it cannot wait, and must be called again before unloading.
VARNIX_API void StopEventLoggingThread();

/// Has no effect. Older hosts still call it.
VARNIX_API void EventLog(char*);
