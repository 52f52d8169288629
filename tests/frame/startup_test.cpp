#include "varnix/startup.h"

#include <fmt/format.h>

#include <stdexcept>

#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using Startup = LibraryTest;

std::string BasicState() {
  return fmt::format("{:x} {} {} {} {} {} {} {}", g_nSecurityBits, g_szUserId, g_cLanguage,
                     g_nTxMode, g_bSetupFlagD, g_nCurrentYear, g_nLatestYear, g_szDataPath);
}

void StartByHand() { ManualInitUtilityDLL("OLD", 'X', 3, true, 2001, 2002, "D:\\Old\\", nullptr); }

TEST_F(Startup, LoadingJoinsTheExtensionChain) {
  EXPECT_THAT(CWinApp::GetExtensions(), ElementsAre("varnixutil"));
}

TEST_F(Startup, ReadsEveryFieldToItsFullWidth) {
  installation.PokeSetup(776, "\x80");
  installation.PokeSetup(980, "WXYZ");
  installation.PokeSetup(986, Le16(0x8001));
  installation.PokeSetup(993, "D");
  installation.PokeSetup(1056, Le16(-2));
  installation.PokeSetup(1062, "F");
  installation.PokeSetup(5042, std::string(70, 'p'));
  ManualInitUtilityDLL("", 'E', 1, false, 0, 0, std::string(100, 'x').c_str(), nullptr);

  UtilReadBasicSetup();
  EXPECT_EQ(BasicState(), "8001 WXYZ F -128 true 2025 -2 " + std::string(64, 'p'));
  int current = 0;
  int latest = 0;
  GetCurrentLatestYear(&current, &latest);
  EXPECT_EQ(std::pair(current, latest), std::pair(2025, -2));
  EXPECT_TRUE(bHasSecurityAccess(static_cast<std::int16_t>(0x8002)));
  EXPECT_FALSE(bHasSecurityAccess(0x7FFE));
}

TEST_F(Startup, ByHandCutsItsTextsAndLeavesTheRest) {
  installation.PokeSetup(986, Le16(5));
  UtilReadBasicSetup();
  const std::vector<char> unterminated(259, 'p');
  ManualInitUtilityDLL("ABCDEF", 'F', 4, true, 2024, 2026, unterminated.data(), nullptr);
  EXPECT_EQ(BasicState(), "5 ABCD F 4 true 2024 2026 " + std::string(259, 'p'));
  EXPECT_EQ(g_hSetupFile, installation.setupHandle());
  EXPECT_EQ(g_pHostData, &installation.hostData());

  ManualInitUtilityDLL(nullptr, 'E', 1, false, 1, 2, nullptr, nullptr);
  EXPECT_EQ(BasicState(), "5  E 1 false 1 2 ");
}

TEST_F(Startup, WhatTheFileDoesNotHoldKeepsItsValue) {
  StartByHand();
  HostData other{};
  EXPECT_NE(InitUtilityDLL(INVALID_HANDLE_VALUE, &other), 0);
  EXPECT_EQ(BasicState(), "0 OLD X 3 true 2001 2002 D:\\Old\\");

  fs::resize_file(installation.setupPath(), 1057);
  EXPECT_NE(InitUtilityDLL(installation.setupHandle(), nullptr), 0);
  EXPECT_EQ(BasicState(), "0 JB X 1 false 2001 2002 D:\\Old\\");
  EXPECT_EQ(g_pHostData, &other);
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(Startup, StopsAtTheFirstFailureAndSaysSoOnce) {
  StartByHand();
  const SkippedSleeps sleeps;
  const ScopedFault fault({.calls = kReads, .path = "SETUP", .skip = 6, .times = kAlways});
  EXPECT_EQ(InitUtilityDLL(installation.setupHandle(), nullptr), 0);
  EXPECT_EQ(BasicState(), "0 JB E 1 false 2025 2002 D:\\Old\\");
  UtilReadBasicSetup();
  EXPECT_THAT(host.boxTexts(), ElementsAre("Error reading setup file in InitUtilityDLL()."));
}

TEST_F(Startup, TalksToTheHost) {
  host.SetString(77, "You may not.");
  NoSecurityAccess(77);
  ASSERT_THAT(host.boxTexts(), ElementsAre("You may not."));
  EXPECT_EQ(host.boxes()[0].icon, platform::Icon::kInformation);

  SetupChanged();
  host.SetMainWindow(HWND{});
  SetupChanged();
  EXPECT_THAT(host.messages(), ElementsAre(WindowMessage{0x800C, 0, 0}));
}

TEST_F(Startup, AnExceptionIsLoggedAndGoesNoFurther) {
  host.OnMessage(0x800C, [](WPARAM, LPARAM) -> LRESULT { throw std::runtime_error("oops"); });
  SetupChanged();
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre(testing::AllOf(HasSubstr("oops"), HasSubstr("SetupChanged"))));
}

}  // namespace
}  // namespace varnix::testkit
