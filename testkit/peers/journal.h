#pragma once

// How the kit's programs and modules tell what they were asked: a line for each call, in a file of
// the installation's temporary folder.

#include <fmt/format.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/environment.h"

namespace varnix::testkit {

inline std::string JournalPath(std::string_view peer) {
  return fmt::format("{}/{}.journal", platform::EnvironmentValue("TEMP").value_or("."), peer);
}

/// Any bytes, fit for a line.
inline std::string Hex(std::string_view bytes) {
  return fmt::format("{:02x}",
                     fmt::join(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), ""));
}

inline void Record(std::string_view peer, const std::string& line) {
  std::ofstream(JournalPath(peer), std::ios::app) << line + '\n';
}

inline std::vector<std::string> Journal(std::string_view peer) {
  std::vector<std::string> lines;
  std::ifstream file(JournalPath(peer));
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

}  // namespace varnix::testkit
