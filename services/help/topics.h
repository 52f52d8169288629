#pragma once

#include <string>

namespace varnix::services {

/// The page about a context id of the host, for the user's language and the tax module.
std::string GetHelpTopicPath(unsigned contextId);

}  // namespace varnix::services
