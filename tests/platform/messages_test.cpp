#include "platform/messages.h"

#include <future>
#include <thread>

#include "platform/host.h"
#include "testkit/servers/portvane_server.h"
#include "tests/support/library_test.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

using namespace platform;

TEST(Messages, AreHandledOnTheWindowsThreadWhileItWaits) {
  StandInHost host;
  std::thread::id handler;
  host.OnMessage(7, [&](WPARAM wParam, LPARAM lParam) {
    handler = std::this_thread::get_id();
    return static_cast<LRESULT>(wParam) + lParam;
  });
  host.AnswerNextBox(Answer::kYes);

  Signal done;
  const std::jthread worker([&] {
    EXPECT_EQ(SendMessage(MainWindow(), 7, 40, 2), 42);
    EXPECT_EQ(ShowMessageBox({"Sure?", Icon::kQuestion, Buttons::kYesNo}), Answer::kYes);
    done.Raise();
  });
  done.Wait();
  EXPECT_EQ(handler, std::this_thread::get_id());
}

TEST(Messages, TwoThreadsMaySendToEachOther) {
  StandInHost host;
  auto answer = std::async(std::launch::async, [&] {
    CWnd own;
    return CallOnWindowThread(MainWindow(), [&](CWnd&) {
      EXPECT_TRUE(CallOnWindowThread(own.GetSafeHwnd(), [](CWnd&) {}));
    });
  });
  while (answer.wait_for(0s) != std::future_status::ready) ServeSentMessages(10ms);
  EXPECT_TRUE(answer.get());
}

TEST(Messages, ASenderIsReleasedWhenTheWindowGoes) {
  std::optional<CWnd> window(std::in_place);
  auto handled = std::async(std::launch::async, [handle = window->GetSafeHwnd()] {
    return CallOnWindowThread(handle, [](CWnd&) {});
  });
  EXPECT_EQ(handled.wait_for(50ms), std::future_status::timeout);
  window.reset();
  EXPECT_FALSE(handled.get());
}

TEST(Messages, AWaitCanTimeOut) {
  Signal signal;
  EXPECT_FALSE(signal.WaitFor(1ms));
  signal.Raise();
  EXPECT_TRUE(signal.WaitFor(0ms));
}

TEST(MessageBoxes, WithoutADisplayGoToStandardErrorAndDecline) {
  const ScopedVariable noDisplay("DISPLAY", std::nullopt);
  const CWinApp application("Varnix");
  testing::internal::CaptureStderr();
  EXPECT_EQ(ShowMessageBox({std::string("Déjà?"_ansi), Icon::kQuestion, Buttons::kYesNo}),
            Answer::kNo);
  EXPECT_EQ(ShowMessageBox({"Go on?", Icon::kQuestion, Buttons::kOkCancel}), Answer::kCancel);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Déjà?\nGo on?\n");
}

using OwnedMessageBoxes = LibraryTest;

// A box without an owner can fall behind the host's window, where the user never sees it.
TEST_F(OwnedMessageBoxes, BelongToTheMainWindowUnlessTheCallerNamesAnother) {
  const SkippedSleeps sleeps;
  PortvaneServer portvane;
  portvane.AddStaff("ann@firm.test");
  ServerConnection server = PortvaneServer::Connection();
  host.SetString(77, "You may not.");
  const CWnd other;
  const std::tuple<std::string, HWND, std::function<void()>> cases[] = {
      {"Error reading setup file", host.GetMainWindow(),
       [&] {
         const ScopedFault fault({.calls = kReads, .path = "SETUP", .times = kAlways});
         InitUtilityDLL(installation.setupHandle(), nullptr);
       }},
      {"You may not.", host.GetMainWindow(), [] { NoSecurityAccess(77); }},
      {"Error in GetAllClients", host.GetMainWindow(), [&] { GetAllClients(server); }},
      {"Error decoding JWT", host.GetMainWindow(),
       [&] {
         GivePortvaneToken(host, "e30.e30");
         GetConnectedStaffUserId(server);
       }},
      {"Elsewhere", other.GetSafeHwnd(),
       [&] { ShowMessageBox({.text = "Elsewhere", .owner = other.GetSafeHwnd()}); }},
  };
  for (const auto& [text, owner, show] : cases) {
    const std::size_t before = host.boxes().size();
    show();
    ASSERT_EQ(host.boxes().size(), before + 1) << text;
    EXPECT_THAT(host.boxes().back().text, testing::StartsWith(text));
    EXPECT_EQ(host.boxes().back().owner, owner) << text;
  }
}

}  // namespace
}  // namespace varnix::testkit
