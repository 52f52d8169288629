#pragma once

// Help from the knowledge base. A topic that cannot be shown brings up the host's string 84.
//
// `mode` names the window: 1 the tutorial window, 3 that of topic paths, any other context help.

#include "varnix/platform/api.h"

/// Shows the page about a dialog, command or message of the host, or else the front page.
VARNIX_API void VarnixHelp(unsigned contextId);
VARNIX_API void VarnixHelp(unsigned contextId, int mode);

/// Shows a page by its path, from the help file nearest to the program year, or a web address. The
/// number has no effect.
VARNIX_API void VarnixHelp(char* topic);
VARNIX_API void VarnixHelp(const char* topic);
VARNIX_API void VarnixHelp(const char* topic, int);

/// Shows the page "<topicNumber>.htm".
VARNIX_API void VarnixHelpForTopics(int topicNumber);
VARNIX_API void VarnixHelpForTopics(int topicNumber, int mode);

VARNIX_API void VarnixHelpCloseAll();

/// Makes the next request read the profile and look for the help file again.
VARNIX_API void ResetKbaseLocation();
