#pragma once

#include <chrono>
#include <stop_token>
#include <string>

#include "varnix/sdk_pipe.h"

namespace varnix::services {

/// All that a wait thread needs, in copies of its own.
struct PipeRequest {
  std::string pipeName;
  PIPEEVENT event;
  std::chrono::seconds period;
  std::stop_token abandoned = {};  ///< Cuts the waiting short; what can be sent at once still is.
};

/// A reply that says no more than its result.
PIPEREPLY BareReply(const PIPEEVENT& event, int resultCode);

/// Connects, sends and waits. Whatever went wrong is in the reply's `resultCode`.
PIPEREPLY ExchangeWithSdkHost(const PipeRequest& request);

}  // namespace varnix::services
