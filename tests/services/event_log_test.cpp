#include "varnix/event_log.h"

#include <atomic>
#include <set>
#include <sstream>
#include <thread>

#include "testkit/builders/event_files.h"
#include "testkit/peers.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

// The stored line of an event that has nothing but a memo.
std::string Line(const std::string& memo) {
  return "<AuditRecord><ClientNumber>0</ClientNumber><ClientStatus/>"
         "<DateTime>1969-12-31T19:00:00</DateTime><VarnixVer/><Duration/><EventId>0</"
         "EventId><Memo>" +
         memo +
         "</Memo><PCName/><PlanId>0</PlanId><TaxYear>0</TaxYear><TxMode>0</TxMode><UserId/>"
         "</AuditRecord>\r\n";
}

class EventWriting : public LibraryTest {
 protected:
  static void Log(const AuditRecord& record) {
    StartEventLoggingThread();
    AddLogEvent(record);
    StopEventLoggingThread();
  }

  std::string Read(const char* name) const { return ReadBytes(folder / name); }

  platform::File LockState() const {
    auto file =
        platform::File::Open((folder / "master.log").native(), platform::Access::kReadWrite);
    EXPECT_TRUE(file && file->Lock({999, 1}));
    return std::move(*file);
  }

  const FrozenClock clock{1700000000};  // No upload is ever due.
  const fs::path folder = EnableEventLog(installation);
};

TEST_F(EventWriting, AnEventBecomesOneLine) {
  Log({-7, "\"Done\"", "39.11", "5 s", -1, "a<b & c>d\r\n\xE9", "PC'1", 3, 2025, 1700000000, 4,
       "JB"});
  Log({.Memo = "\r\n", .DateTime = -5});
  EXPECT_EQ(Read("event0.log"),
            "<AuditRecord><ClientNumber>-7</ClientNumber><ClientStatus>\"Done\"</ClientStatus>"
            "<DateTime>2023-11-14T17:13:20</DateTime><VarnixVer>39.11</VarnixVer>"
            "<Duration>5 s</Duration><EventId>-1</EventId><Memo>a&lt;b &amp; c&gt;d\xE9</Memo>"
            "<PCName>PC'1</PCName><PlanId>3</PlanId><TaxYear>2025</TaxYear><TxMode>4</TxMode>"
            "<UserId>JB</UserId></AuditRecord>\r\n" +
                Line(""));
  EXPECT_EQ(Read("master.log"), "v1.0.0 1700000000 0");
}

TEST_F(EventWriting, NothingIsLoggedWhileSwitchedOffOrStopped) {
  installation.SetSwitch("EnableEventLogging", "no");
  Log({.Memo = "off"});
  EnableEventLog(installation);
  AddLogEvent({.Memo = "before"});
  EventLog(nullptr);
  StopEventLoggingThread();
  EXPECT_THAT(NamesIn(installation.module()), IsEmpty());

  Log({.Memo = "one"});
  AddLogEvent({.Memo = "between"});
  Log({.Memo = "two"});
  EXPECT_EQ(Read("event0.log"), Line("one") + Line("two"));
}

TEST_F(EventWriting, AFileIsFinishedAt64000Bytes) {
  for (const auto& [size, state] :
       {std::pair{63999, "v1.0.0 1700000000 009"}, {64000, "v1.0.0 1700000000 10 "}}) {
    WriteBytes(folder / "master.log", "v1.0.0 1700000000 009");
    WriteBytes(folder / "event9.log", std::string(size - Line("x").size(), '\n'));
    Log({.Memo = "x"});
    EXPECT_EQ(Read("master.log"), state);
  }
  Log({.Memo = "y"});
  EXPECT_EQ(Read("event10.log"), Line("y"));
}

TEST_F(EventWriting, ADamagedStateIsRewrittenAboveEveryFile) {
  const std::string valid = "v1.0.0\t2147483647  3\r\n";
  WriteBytes(folder / "master.log", valid);
  Log({});
  EXPECT_EQ(Read("master.log"), valid);

  WriteBytes(folder / "archive/event11.log", "");
  for (const std::string& state :
       {""s, "v1.0.1 1 3"s, "v1.0.0 1x 3"s, "v1.0.0 1"s, "v1.0.0 1 -3"s, "v1.0.0 2147483648 3"s,
        "v1.0.0 1 3\n4"s, "v1.0.0 1 3" + std::string(1014, ' ')}) {
    WriteBytes(folder / "master.log", state);
    StartEventLoggingThread();
    StopEventLoggingThread();
    EXPECT_EQ(Read("master.log"), "v1.0.0 1700000000 12") << state;
  }
  fs::remove(folder / "master.log");
  WriteBytes(folder / "event20.log", "");
  Log({.Memo = "x"});
  EXPECT_EQ(Read("event21.log"), Line("x"));
}

TEST_F(EventWriting, TheStateIsRepairedOnlyUnderItsLock) {
  WriteBytes(folder / "master.log", "v1.0");
  platform::File rival = LockState();
  std::atomic<bool> opened = false;
  const ScopedFault watch(
      {.calls = kOpens, .path = "master.log", .effect = Effect::kNone, .before = [&] {
         opened = true;
       }});
  const std::jthread rivalsWrite([&] {
    Eventually([&] { return opened.load(); });
    EXPECT_TRUE(rival.WriteAt(0, OverdueEventState(5)) && rival.Close());
  });
  Log({.Memo = "x"});
  EXPECT_EQ(Read("event5.log"), Line("x"));
}

TEST_F(EventWriting, AddingDoesNotWaitForAnotherProcess) {
  // The start opens the state file first, and the worker's first pass second.
  std::optional<platform::File> rival;
  std::atomic<bool> locked = false;
  const ScopedFault lock(
      {.calls = kOpens, .path = "master.log", .skip = 1, .effect = Effect::kNone, .before = [&] {
         rival = LockState(), locked = true;
       }});
  StartEventLoggingThread();
  ASSERT_TRUE(Eventually([&] { return locked.load(); }));
  AddLogEvent({.Memo = "x"});
  EXPECT_THAT(NamesIn(folder), ElementsAre("master.log"));
  rival.reset();
  StopEventLoggingThread();
  EXPECT_EQ(Read("event0.log"), Line("x"));
}

TEST_F(EventWriting, LinesThatCannotBeWrittenStayQueuedAndLeaveNoTrace) {
  Log({.Memo = "0"});
  std::string expected = Line("0");
  const Fault faults[] = {{.calls = kOpens, .path = "master.log"},
                          {.calls = kReads, .path = "master.log"},
                          {.calls = kReads, .path = "event0.log"},
                          {.calls = kWrites, .path = "event_logs", .effect = Effect::kTear},
                          {.calls = kSyncs, .path = "event_logs"},
                          {.calls = kRenames, .path = "event_logs"}};
  const std::string stored = expected;
  for (Fault fault : faults) {
    fault.times = kAlways - 1;
    const std::string memo = std::to_string(expected.size());
    const ScopedFault failure(fault);
    Log({.Memo = memo});
    expected += Line(memo);
  }
  EXPECT_EQ(Read("event0.log"), stored);
  EXPECT_THAT(NamesIn(folder), ElementsAre("event0.log", "master.log"));
  StopEventLoggingThread();
  EXPECT_EQ(Read("event0.log"), expected);
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

TEST_F(EventWriting, AStateThatCannotBeAdvancedStaysAsItWas) {
  WriteBytes(folder / "master.log", "v1.0.0   1700000000   9");
  const ScopedFault tear({.calls = kWrites, .path = "master.log", .effect = Effect::kTear});
  Log({.Memo = std::string(64000, 'x')});
  EXPECT_EQ(Read("master.log"), "v1.0.0   1700000000   9");
  Log({.Memo = "y"});
  EXPECT_EQ(Read("master.log"), "v1.0.0 1700000000 10   ");
}

TEST_F(EventWriting, EightProcessesLoseAndMixNothing) {
  constexpr int kRounds = 10;
  constexpr int kEventsPerRound = 20;
  const auto memo = [](int process, int event) { return fmt::format("{} {:200}", process, event); };
  const auto codes = RunInProcesses(8, [&](int process) {
    for (int event = 0; event < kRounds * kEventsPerRound;) {
      StartEventLoggingThread();
      for (int i = 0; i < kEventsPerRound; ++i) AddLogEvent({.Memo = memo(process, event++)});
      StopEventLoggingThread();
    }
    return 0;
  });
  EXPECT_THAT(codes, testing::Each(0));

  std::multiset<std::string> expected, found;
  for (int i = 0; i < 8 * kRounds * kEventsPerRound; ++i) expected.insert(Line(memo(i % 8, i / 8)));
  for (const std::string& name : NamesIn(folder)) {
    std::istringstream file(name == "master.log" ? "" : ReadBytes(folder / name));
    for (std::string line; std::getline(file, line);) found.insert(line + '\n');
  }
  EXPECT_TRUE(found == expected) << found.size() << " lines of " << expected.size();
  EXPECT_GT(NamesIn(folder).size(), 8);
}

TEST_F(EventWriting, AStopEndsTheOneWorker) {
  Log({});  // A sanitizer starts a thread of its own beside the first.
  const auto threads = [] { return NamesIn("/proc/self/task"); };
  StartEventLoggingThread();
  const auto running = threads();
  StartEventLoggingThread();
  EXPECT_THAT(threads(), testing::IsSubsetOf(running));
  StopEventLoggingThread();
  EXPECT_TRUE(Eventually([&] { return threads().size() < running.size(); }));
}

TEST_F(EventWriting, AHostThatExitsWithoutAStopStillHasItsEventsWritten) {
  const auto logAndExit = []() -> int {
    StartEventLoggingThread();
    AddLogEvent({.Memo = "last"});
    std::exit(0);
  };
  EXPECT_EQ(RunInProcess(logAndExit), 0);
  EXPECT_EQ(Read("event0.log"), Line("last"));
}

}  // namespace
}  // namespace varnix::testkit
