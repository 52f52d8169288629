#pragma once

#include <string>
#include <string_view>

#include "platform/net/https.h"
#include "varnix/portvane.h"

namespace varnix::firmnet {

enum class TokenPurpose { kRequest = 0, kIdentity = 1 };

/// The host's token, after one request to sign in if it has none. It may still be empty then.
std::string GetPortalToken(TokenPurpose purpose);

/// Both senders return a reply that is all empty when there was nothing to send: no token, which
/// they note in `server`, or no file. `target` lies under the service's root.
platform::HttpsReply SendPortalRequest(ServerConnection& server, platform::Verb verb,
                                       std::string_view target, std::string_view form = {});
platform::HttpsReply SendPortalFile(ServerConnection& server, std::string_view target,
                                    std::string_view localPath, std::string_view fileName);

}  // namespace varnix::firmnet
