#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <source_location>
#include <string_view>

#include "testkit/installation.h"
#include "testkit/stand_in_host.h"

namespace varnix::testkit {

/// What each target defines: feeds `input` to the library, which has been started in
/// `installation`.
void Fuzz(std::string_view input, Installation& installation);

/// Makes a broken promise a finding.
inline void Require(bool holds, std::source_location where = std::source_location::current()) {
  if (holds) return;
  std::fprintf(stderr, "%s:%u: requirement not met\n", where.file_name(), where.line());
  std::abort();
}

}  // namespace varnix::testkit

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnix::testkit;
  static Installation installation;
  const StandInHost host;
  installation.Start();
  Fuzz({reinterpret_cast<const char*>(data), size}, installation);
  // Millions of runs would fill the disk with complaints.
  fs::remove(installation.program() / "log/VX#EVENT.TXT");
  fs::remove(installation.data() / "Log/VX#EVENT.TXT");
  return 0;
}
