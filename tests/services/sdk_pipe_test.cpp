#include "varnix/sdk_pipe.h"

#include <thread>

#include "platform/host.h"
#include "platform/text.h"
#include "testkit/peers.h"
#include "testkit/peers/journal.h"
#include "tests/services/window_test.h"
#include "tests/support/library_test.h"
#include "varnix/platform/dialog.h"
#include "varnix/roveder.h"

namespace varnix::testkit {
namespace {

class SdkPipe : public LibraryTest {
 protected:
  SdkPipe() { Reconnect(); }
  // Deletes whichever client is there at the end. A fatal result leaves a null pointer, for which
  // delete does nothing.
  ~SdkPipe() override { delete installation.hostData().pipeClient; }

  bool HasClient() { return installation.hostData().pipeClient != nullptr; }

  void Reconnect() {
    // Makes a client only when there is none, so calling it again neither leaks nor replaces a
    // working one.
    if (!HasClient()) installation.hostData().pipeClient = new CPipeClient(SdkHost::kPipeNumber);
  }

  // The 17 goes into the request as the path of the client's file; 0, 6, the text, 42 and the last
  // 0 follow as fields of their own.
  int Ask(const char* text) {
    return EventHandlerRequestPermission(17, 0, 6, text, 42, 0, answer, answerText);
  }

  static PIPEEVENT Event(int operation, std::string_view text) {
    // Both marks must be 1 for a request to be sent; a test that wants a refusal spoils one of
    // them.
    PIPEEVENT event = {.recordVersion = 1, .sdkActive = 1, .operation = operation};
    platform::SetFieldText(event.argText, text);
    return event;
  }

  std::optional<SdkHost> sdk{installation};
  PIPEREPLY reply{};
  // Start values that no answer uses here, so that "written" and "left alone" can be told apart.
  int answer = -1;
  char answerText[520] = "untouched";
};

TEST_F(SdkPipe, RequestsGoOutInTheirWireFormAndBringTheAnswerBack) {
  EXPECT_EQ(Ask("Print?"), 0);
  EXPECT_EQ(answer, 7);
  EXPECT_STREQ(answerText, "Granted");
  // Longer than its field of 128 bytes, so 127 characters and the terminator remain.
  const std::string longText(200, 't');
  EXPECT_EQ(EventHandlerPreFilingEvent(17, -1, 2, longText.c_str(), -42, 3, answer, answerText), 0);

  char path[260];
  g_pCVXFileDir->GetClientFilePath(path, sizeof path, 17, 2025);
  ASSERT_THAT(path, HasSubstr("2025"));
  // Builds the expected record byte by byte: 4-byte little-endian numbers and padded texts, 2580
  // bytes in all. The number goes as text with nine digits and its sign in front, so -42 is
  // "-000000042".
  const auto wire = [&](int operation, std::string numbers, std::string_view text,
                        std::string_view numberText, int last) {
    return Hex(Le32(1) + Le32(1) + Le32(operation) + Padded(path, 128) + numbers +
               Padded(text, 128) + Padded(numberText, 128) + Le32(last) + Padded("", 2172));
  };
  EXPECT_THAT(Journal("sdk"),
              ElementsAre(wire(7, Le32(0) + Le32(6), "Print?", "000000042", 0),
                          wire(8, Le32(-1) + Le32(2), longText.substr(0, 127), "-000000042", 3)));

  // The reply fills the text field without a terminator. The caller's 520 bytes must then hold 519
  // characters and the terminator.
  EXPECT_EQ(Ask("unterminated"), 0);
  EXPECT_EQ(answerText, std::string(519, 'x'));
}

TEST_F(SdkPipe, OnlyFatalResultsCostTheClient) {
  // An error code from the host is passed on even if the reply comes in pieces, and a pipe that
  // breaks off gives 109; both leave the client in place. A refusal or an incomplete reply removes
  // it and shows a box.
  const struct {
    const char* mishap;
    int result;
    bool fatal;
  } cases[] = {{"code 5", 5, false},
               {"in pieces, code 5", 5, false},
               {"cut short", 109, false},
               {"inactive", PIPE_E_REFUSED, true},
               {"in pieces", PIPE_E_SHORT_REPLY, true}};
  for (const auto& [mishap, result, fatal] : cases) {
    Reconnect();
    EXPECT_EQ(Ask(mishap), result) << mishap;
    EXPECT_EQ(HasClient(), !fatal) << mishap;
  }
  EXPECT_THAT(host.boxTexts(),
              ElementsAre("Error 80040101 returned by SDK \r\rVarnix can no longer call SDK "
                          "functions.\rVarnix is functional but you must\rrestart Varnix to use "
                          "the SDK",
                          HasSubstr("Error 80040102 ")));
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("Windows system error 6d on SDK pipe during operation 7"));

  answer = -1;
  // The client is gone after the last case. The call then succeeds with answer 0, leaves the text
  // alone and sends nothing.
  EXPECT_EQ(Ask("anybody?"), 0);
  EXPECT_EQ(answer, 0);
  EXPECT_STREQ(answerText, "untouched");
  EXPECT_EQ(Journal("sdk").size(), std::size(cases));
}

TEST_F(SdkPipe, AnUnmarkedRequestIsRefusedUnsent) {
  PIPEEVENT event = Event(7, "");
  event.recordVersion = 2;
  EXPECT_EQ(CPipeClient().sendEvent(event, &reply, 1), PIPE_E_REFUSED);
  // The missing reply is reported although the event's version is also wrong, so that check comes
  // first.
  EXPECT_EQ(SendEventHelper(event, nullptr, 1), 87);
  // The mark for an active SDK is left out and therefore 0. Refusal through the helper also costs
  // the shared client.
  event = {.recordVersion = 1};
  EXPECT_EQ(SendEventHelper(event, &reply, 1), PIPE_E_REFUSED);
  EXPECT_FALSE(HasClient());
  EXPECT_THAT(Journal("sdk"), IsEmpty());
}

TEST_F(SdkPipe, SilenceIsLoggedFiveTimesAndThenGivenUp) {
  PIPEEVENT event = Event(8, "silent");
  // A limit of 0 seconds makes every one of the five waits end at once, so the test need not spend
  // real time.
  EXPECT_EQ(SendEventHelper(event, &reply, 0), PIPE_E_TIMEOUT);
  EXPECT_FALSE(HasClient());
  const std::string warning = "Waiting for 0 seconds on SDK pipe during operation 8";
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre(warning, warning, warning, warning,
                          warning + ". No more messages will be given for this error"));
}

TEST_F(SdkPipe, TheHostsWindowsAreDisabledButServedDuringTheWait) {
  // This runs inside Ask, on the thread that waits. If the wait did not serve messages, the host
  // would not be destroyed here and Ask could not end with 109.
  host.OnMessage(1, [&](WPARAM, LPARAM) {
    EXPECT_FALSE(host.windowsEnabled());
    sdk.reset();
    return 0;
  });
  const std::jthread sender([&] {
    // The request must have arrived before the message is sent, or the handler might run before
    // the wait has begun.
    AwaitJournal("sdk", 1);
    platform::SendMessage(host.GetMainWindow(), 1);
  });
  EXPECT_EQ(Ask("silent"), 109);
  EXPECT_TRUE(host.windowsEnabled());
}

TEST_F(SdkPipe, ARequestWithoutWaitingIsSentButHoldsUpNeitherTheCallerNorTheExit) {
  PIPEEVENT event = Event(PIPE_OP_NO_WAIT, "silent");
  const auto sendAndExit = [&]() -> int {
    // The host stays silent, so the 9 in the reply must have been filled in on this side.
    // Returning at once in spite of the limit of 600 seconds is the point of the test.
    const bool returned = SendEventHelper(event, &reply, 600) == 0 && reply.operation == 9;
    // Ends the child in the regular way, with its static cleanup, which must not wait for the
    // request still under way. The exit code carries the outcome to the parent.
    std::exit(returned ? 0 : 1);
  };
  EXPECT_EQ(RunInProcess(sendAndExit), 0);
  EXPECT_EQ(AwaitJournal("sdk", 1).size(), 1);
}

TEST_F(SdkPipe, APipeThatIsDeadOrOpenToOthersGivesTheSystemsError) {
  const SkippedSleeps sleeps;
  const fs::path folder = sdk->socketPath().parent_path();
  // Letting others pass through the folder is enough for the client to refuse the pipe with 5,
  // access denied. It keeps trying first: 24 pauses of half a second, counted but not slept.
  fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
  EXPECT_EQ(Ask(""), 5);
  EXPECT_EQ(sleeps.total(), 24 * 500ms);
  // Access is restored before the host goes, so that the 2 comes from the missing socket and not
  // from the folder.
  fs::permissions(folder, fs::perms::owner_all);
  sdk.reset();
  EXPECT_EQ(Ask(""), 2);
  EXPECT_TRUE(HasClient());
  EXPECT_THAT(host.boxes(), IsEmpty());
}

using SdkPipeWithWindows = WindowTest;

TEST_F(SdkPipeWithWindows, DuringTheWaitOnlyANewModalWindowTakesInput) {
  struct CountingDialog : CDialog {
    void OnCommand(int) override { ++commands; }
    int commands = 0;
  } dialog;
  host.dialogs[500] = {
      "Work", 120, 50, {{platform::ControlKind::kButton, 7, {9, 9, 99, 30}, "Go"}}};
  host.showsBoxes = true;
  ASSERT_TRUE(dialog.Create(500));
  Settle();

  std::optional<SdkHost> sdk(installation);
  WhenShown("Work", [&] {
    // The dialog is disabled during the wait, so neither the click nor Escape may reach it. The
    // single command counted below comes from the click after the wait.
    Click("Work", "Go");
    Press("Work", "Escape");
    Settle();
    AwaitJournal("sdk", 1);
    sdk.reset();
  });
  PIPEEVENT event = {.recordVersion = 1, .sdkActive = 1, .operation = 7, .argText = "silent"};
  PIPEREPLY reply{};
  CPipeClient client(SdkHost::kPipeNumber);
  EXPECT_EQ(client.sendEvent(event, &reply, 5), 109);
  Click("Work", "Go");
  Settle();
  EXPECT_EQ(dialog.commands, 1);

  // The same client goes on to a new host, since a broken pipe is not fatal to it.
  sdk.emplace(installation);
  WhenShown("Varnix", [] { Click("Varnix", "Yes"); });
  const std::jthread asker([&] {
    AwaitJournal("sdk", 2);
    // A box opened during the wait, from another thread, must take its click. Otherwise this
    // thread would not get to end the host and the wait with it.
    EXPECT_EQ(platform::ShowMessageBox({.text = "?", .buttons = platform::Buttons::kYesNo}),
              platform::Answer::kYes);
    sdk.reset();
  });
  EXPECT_EQ(client.sendEvent(event, &reply, 5), 109);
}

}  // namespace
}  // namespace varnix::testkit
