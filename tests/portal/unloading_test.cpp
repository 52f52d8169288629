#include <fmt/format.h>

#include <cstdlib>

#include "testkit/builders/event_files.h"
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

class PortalUnloading : public PortalTest {
 protected:
  // What the host says of the library before and after it has unloaded it.
  std::string RunHost(std::string_view jwt) {
    const fs::path program = fs::canonical("/proc/self/exe").replace_filename("unloading_host");
    const fs::path output = installation.root() / "output.txt";
    const std::string command = fmt::format("'{}' '{}/' {} >'{}'", program.string(),
                                            installation.data().string(), jwt, output.string());
    fs::remove(events);
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_THAT(ReadBytes(events), HasSubstr("about to unload"));
    return ReadBytes(output);
  }

  const fs::path events = EnableEventLog(installation) / "event0.log";
};

TEST_F(PortalUnloading, WithoutARequestTheLibraryGoesAndLeavesTheChain) {
  EXPECT_EQ(RunHost(""), "loaded, 1 in the chain\ngone, 0 in the chain\n");
}

// Whether a thread of the HTTP client still needs the code just then is luck, so it must be there.
TEST_F(PortalUnloading, AfterARequestTheLibraryStaysAndTheHostExitsCleanly) {
  for (int run = 0; run < 5; ++run) {
    Script({{201, R"("a-token-that-is-long-enough")"}});
    EXPECT_EQ(RunHost("jwt"), "loaded, 1 in the chain\nloaded, 1 in the chain\n");
    EXPECT_THAT(Sent(), ElementsAre("POST ~/sessions/jwt"));
  }
}

}  // namespace
}  // namespace varnix::testkit
