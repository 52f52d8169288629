#pragma once

#include <string>

namespace varnix::services {

/// The numbers are the modes by which hosts ask for these windows.
enum class HelpWindow { kContext = 0, kTutorial = 1, kTopicPath = 3 };

/// The name by which a help address refers to the window.
const char* NameOf(HelpWindow window);

/// Defines `window` anew, since language and screen may have changed, and displays `address`.
bool ShowInHelpWindow(HelpWindow window, const std::string& address);

}  // namespace varnix::services
