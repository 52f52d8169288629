#include "platform/system/registry.h"

#include "platform/system/module.h"
#include "testkit/peers.h"
#include "testkit/registry.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using namespace platform;
using Registry = LibraryTest;

TEST_F(Registry, NoTextCanForgeAnotherKey) {
  const std::string text = "a=b\n[Forged]\n=c\r\n\td";
  ASSERT_TRUE(WriteRegistry({{"Key", text, "Name"}, {"Key", ""}}));
  EXPECT_EQ(ReadRegistry("KEY", "name"), text);
  EXPECT_EQ(ReadRegistry("Key"), "");
  EXPECT_FALSE(WriteRegistry({{"Fine", "x"}, {"a]\n[Forged", "x"}}));
  EXPECT_FALSE(ReadRegistry("Forged") || ReadRegistry("Fine"));
}

TEST_F(Registry, WritersLoseNothingToEachOtherOrToAFailure) {
  const auto write = [](int index) {
    return WriteRegistry({{std::to_string(index), "x"}}) ? 0 : 1;
  };
  EXPECT_THAT(RunInProcesses(8, write), testing::Each(0));
  for (const Calls calls : {kReads, kWrites, kSyncs, kRenames}) {
    const ScopedFault fault({.calls = calls, .path = "/varnix/"});
    EXPECT_EQ(write(8), 1);
  }
  for (int index = 0; index <= 8; ++index) {
    EXPECT_EQ(ReadRegistry(std::to_string(index)).has_value(), index < 8) << index;
  }
}

TEST_F(Registry, LeadsFromAProgIdToItsModule) {
  EXPECT_EQ(Module::LoadServer("Some.Server").error(), Error::kModuleNotFound);
  RegisterServer(installation, "Some.Server", installation.setupPath());
  EXPECT_EQ(Module::LoadServer("Some.Server").error(), Error::kBadProgram);
  RegisterServer(installation, "Some.Server", PeerPath("help_viewer.so"));
  const auto module = Module::LoadServer("some.server");
  ASSERT_TRUE(module);
  EXPECT_TRUE(module->Find<void()>("HelpCloseAll"));
  EXPECT_FALSE(module->Find<void()>("Missing"));
}

}  // namespace
}  // namespace varnix::testkit
