#pragma once

#include <string>
#include <vector>

#include "testkit/files.h"

namespace varnix::testkit {

/// For each page of a file that the print dialog wrote, its texts in the order drawn, in UTF-8.
std::vector<std::vector<std::string>> PrintedTexts(const fs::path& file);

}  // namespace varnix::testkit
