#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "varnix/platform/api.h"

namespace varnix::platform {

enum class Verb { kGet, kPost };

struct HttpsRequest {
  Verb verb;
  std::string_view host;             ///< A bare host name. The port is always 443.
  std::string_view target;           ///< From the server's root, with or without the first slash.
  std::string_view agent;            ///< For the User-Agent line, unless `headers` holds one.
  std::vector<std::string> headers;  ///< Whole lines without their ends, sent in this order.
  std::string_view body = {};        ///< Sent from where it lies, without a copy.
};

struct HttpsReply {
  int status = 0;     ///< 0 when no status line arrived.
  std::string body;   ///< Empty after a failure.
  std::string error;  ///< Why the transfer failed; empty when it did not, whatever the status.
};

/// Sends one request on a connection of its own, through the environment's proxy, and waits for the
/// reply. The server's certificate and name are checked, against SSL_CERT_FILE when that is set.
/// Redirects are followed within HTTPS, and take the Authorization line to no other origin.
///
/// It fails when there is no connection within 60 seconds or 120 pass in silence, and with nothing
/// sent when the host is no host name or a header holds a line break.
VARNIX_API HttpsReply SendHttps(const HttpsRequest& request);

}  // namespace varnix::platform
