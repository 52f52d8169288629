#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "platform/code_page.h"
#include "testkit/installation.h"
#include "testkit/stand_in_host.h"

namespace sample {

/// What a scene plays on: a host and a new installation, in which the library has been started.
struct Stage {
  varnix::testkit::StandInHost host;
  varnix::testkit::Installation installation;
};

/// Tells the reader what happened. Like the library's, its texts are Windows-1252.
template <class... Arguments>
void Say(fmt::format_string<Arguments...> format, Arguments&&... arguments) {
  const std::string line = fmt::format(format, std::forward<Arguments>(arguments)...);
  fmt::print("  {}\n", varnix::platform::AnsiToUtf8(line));
}

/// Ends the demonstration unless a step `worked`.
inline void Check(bool worked, const std::string& step) {
  if (!worked) throw std::runtime_error("could not " + step);
}

void StartupScene(Stage& stage);
void SetupStoreScene(Stage& stage);
void RecordsScene(Stage& stage);
void PortalScene(Stage& stage);
void FirmNetworkScene(Stage& stage);
void ServicesScene(Stage& stage);
void BatchScene(Stage& stage);

}  // namespace sample
