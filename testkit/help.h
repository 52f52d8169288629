#pragma once

#include <string>
#include <vector>

#include "testkit/installation.h"

namespace varnix::testkit {

/// Installs the kit's help viewer, and the context help of both languages in the working directory.
void InstallHelp(Installation& installation);

/// The addresses that the viewer has been asked to display.
std::vector<std::string> HelpTopicsAsked();

}  // namespace varnix::testkit
