#pragma once

// Where the help file is. Requests of both kinds share one remembered file: the first of each kind
// looks for it in its own way, and whichever looked last decides.

#include <string>

namespace varnix::services {

/// The edition of the knowledge base that the host's context ids belong to.
inline constexpr int kContextHelpYear = 2025;

enum class HelpEdition { kOfContextIds, kNearestToProgramYear };

/// Empty when there is none.
const std::string& LocateHelpFile(HelpEdition edition);

/// The year at which the last search for the nearest edition ended.
int SearchedHelpYear();

void ForgetHelpFile();

}  // namespace varnix::services
