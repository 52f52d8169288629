#pragma once

#include "testkit/windows/screen.h"
#include "testkit/windows/windowed_host.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {

using namespace screen;
using platform::Rgb;

/// A test with a display, and a host that has dialogs to show on it.
class WindowTest : public testing::Test {
 protected:
  explicit WindowTest(char language = 'E') : host(language), installation({.language = language}) {
    screen::Start();
    installation.Start();
  }

  WindowedHost host;
  Installation installation;
  ScopedVariable home{"HOME", installation.root() / "User"};  // For the toolkit's preferences.
};

}  // namespace varnix::testkit
