#pragma once

// The one place where the portal's HTTP client is used.

#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "portal/client/connection.h"

namespace varnix::portal {

enum class Method { kGet, kPost, kPut, kPatch, kDelete };

struct Transfer {
  Method method;
  std::string target;  ///< Path and query below the base address, already encoded.
  std::string authorization;
  std::string_view contentType = {};
  std::string_view body = {};  ///< Sent from where it lies.
  /// Where the reply's body goes as it arrives. Without a file it is taken as JSON.
  const platform::FileView* download = nullptr;
};

struct Response {
  int status = 0;     ///< 0 when no reply came.
  std::string json;   ///< The body in UTF-8, if it came whole and says that it is JSON.
  std::string error;  ///< Why there is no reply, or no usable body. It holds no secret.
};

/// Sends one request on a new connection, and waits for the reply or the time-out. It follows
/// redirects, but none from HTTPS to HTTP, and takes the authorization to no other origin.
Response Transmit(const OrbelConnection& portal, Transfer transfer);

/// Makes every transfer fail, on any thread, those in progress and all to come. One that is still
/// in progress when an exit takes the HTTP client down would use what has been freed.
void CancelTransfersForExit();

}  // namespace varnix::portal
