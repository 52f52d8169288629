#pragma once

#include <gmock/gmock.h>

#include <ostream>

#include "platform/code_page.h"
#include "testkit/faults.h"
#include "testkit/installation.h"
#include "testkit/processes.h"
#include "testkit/stand_in_host.h"
#include "varnix/platform/cstring.h"

inline void PrintTo(const CString& text, std::ostream* out) {
  *out << '"' << text.GetString() << '"';
}

namespace varnix::testkit {

using namespace std::literals;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A test with a host and an installation, in which the library has been started.
class LibraryTest : public testing::Test {
 protected:
  LibraryTest() { installation.Start(); }

  StandInHost host;
  Installation installation;
};

}  // namespace varnix::testkit
