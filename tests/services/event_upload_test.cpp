#include <dlfcn.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

#include "testkit/builders/event_files.h"
#include "testkit/peers.h"
#include "tests/support/library_test.h"
#include "varnix/event_log.h"
#include "varnix/portal_session.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

using testing::UnorderedElementsAre;

// The HTTP client starts TLS on its way to starting its pool. A test may stretch that moment, and
// tell whether the process began to take itself down within it.
std::atomic<bool> g_tlsStartToStall = false;
std::atomic<bool> g_insideTlsStart = false;

}  // namespace
}  // namespace varnix::testkit

extern "C" __attribute__((visibility("default"))) int OPENSSL_init_ssl(
    std::uint64_t options, const OPENSSL_INIT_SETTINGS* settings) {
  using namespace varnix::testkit;
  static const auto real =
      reinterpret_cast<decltype(&OPENSSL_init_ssl)>(dlsym(RTLD_NEXT, "OPENSSL_init_ssl"));
  if (!g_tlsStartToStall.exchange(false)) return real(options, settings);
  g_insideTlsStart = true;
  const timespec stall = {.tv_sec = 3};  // Longer than an exit waits for the event log.
  clock_nanosleep(CLOCK_MONOTONIC, 0, &stall, nullptr);
  const int result = real(options, settings);
  g_insideTlsStart = false;
  return result;
}

namespace varnix::testkit {
namespace {

constexpr const char* kLockFile = "_sync-with-orbel.tmp";

class EventUpload : public LibraryTest {
 protected:
  EventUpload() {
    WriteBytes(folder / "master.log", OverdueEventState(2));
    WriteBytes(folder / "event0.log", "<a/> \t\r\n\r\n<b/>\n<c/>");
    WriteBytes(folder / "event1.log", " \r\n");
    WriteBytes(folder / "event2.log", "<current/>\r\n");
  }
  ~EventUpload() override { StopEventLoggingThread(); }

  void OpenPortal(LoopbackServer::Handler handler = AcceptEvents) {
    portal.emplace().OnRequest(std::move(handler));
    UsePortal(installation, *portal);
    SetGVNHgmcKeldi(kLongToken);
  }

  // A portal that never answers, on a bare socket: a real server's threads would not survive the
  // exit of a child process, and a thread sanitizer lets no thread start after a fork.
  pollfd SilentPortal() {
    pollfd listener = {.fd = socket(AF_INET, SOCK_STREAM, 0), .events = POLLIN};
    sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* name = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener.fd, name, size) != 0 || listen(listener.fd, 8) != 0 ||
        getsockname(listener.fd, name, &size) != 0) {
      throw std::runtime_error("cannot listen");
    }
    direct.emplace("no_proxy", "127.0.0.1");
    installation.SetTextSetting("OrbelProductionUrl",
                                fmt::format("https://127.0.0.1:{}", ntohs(address.sin_port)));
    installation.PokeSetup(kFirmNumberField, Le32(12345));
    SetGVNHgmcKeldi(kLongToken);
    return listener;
  }

  // Starts the log, and stops it when the first upload run is over.
  void RunOnce() {
    const ScopedFault end({.calls = kRemovals, .path = kLockFile, .effect = Effect::kNone});
    StartEventLoggingThread();
    EXPECT_TRUE(Eventually([&] { return end.hits() > 0; }));
    StopEventLoggingThread();
  }

  // Starts the log, and returns once its worker is on its way to the portal.
  static void StartUntilUpload() {
    const ScopedFault read({.calls = kReads, .path = "event_logs/event", .effect = Effect::kNone});
    StartEventLoggingThread();
    EXPECT_TRUE(Eventually([&] { return read.hits() > 0; }));
  }

  static void StartUntilSignIn() {
    ResetGVNHgmcKeldi();
    StartUntilUpload();
  }

  std::vector<std::string> Uploads() const {
    std::vector<std::string> bodies;
    for (const HttpRequest& request : portal->requests()) {
      if (request.method == "POST") bodies.push_back(request.body);
    }
    return bodies;
  }

  const FrozenClock clock{1700000002};
  const fs::path folder = EnableEventLog(installation);
  std::optional<LoopbackServer> portal;
  std::optional<ScopedVariable> direct;
};

TEST_F(EventUpload, FinishedFilesAreUploadedAndArchived) {
  for (const char* name : {"Event1.log.bak", "event1.log.bak", "event.log", "event-1.log",
                           "event4294967296.log", "archive/event0.log", kLockFile}) {
    WriteBytes(folder / name, "<other/>");
  }
  OpenPortal([&](const HttpRequest& request) {
    WriteBytes(folder / "master.log", OverdueEventState(3));  // Another process moves on.
    return AcceptEvents(request);
  });
  RunOnce();
  EXPECT_THAT(Uploads(),
              UnorderedElementsAre("<Events><a/><b/><c/></Events>", "<Events></Events>"));
  EXPECT_THAT(NamesIn(folder / "archive"), ElementsAre("event0.log", "event1.log"));
  EXPECT_THAT(ReadBytes(folder / "archive/event0.log"), HasSubstr("<a/>"));
  EXPECT_EQ(ReadBytes(folder / "master.log"), "v1.0.0 1700000002 3");
  EXPECT_TRUE(fs::exists(folder / "event2.log"));
  EXPECT_FALSE(fs::exists(folder / kLockFile)) << "one that nobody held was taken over";
}

TEST_F(EventUpload, AFileThatIsRefusedOrUnreadableStays) {
  OpenPortal(
      [](const HttpRequest& request) { return HttpReply{request.method == "GET" ? 200 : 500}; });
  const ScopedFault unreadable({.calls = kReads, .path = "event0.log"});
  RunOnce();
  EXPECT_THAT(Uploads(), ElementsAre("<Events></Events>"));
  EXPECT_THAT(NamesIn(folder), ElementsAre("event0.log", "event1.log", "event2.log", "master.log"));
  EXPECT_EQ(ReadBytes(folder / "master.log"), OverdueEventState(2));
}

TEST_F(EventUpload, OneProcessUploadsAtATime) {
  OpenPortal();
  const auto rival = platform::File::Open(
      (folder / kLockFile).native(), platform::Access::kReadWrite, platform::Creation::kCreateNew);
  ASSERT_TRUE(rival && rival->Lock({0, 1}));
  // The worker rests once it has tried the lock, and a stop before that would prove nothing.
  const auto isOpenTwice = [&] {
    return std::ranges::count_if(fs::directory_iterator("/proc/self/fd"), [&](const auto& entry) {
             std::error_code closed;
             return fs::read_symlink(entry, closed) == folder / kLockFile;
           }) > 1;
  };
  const ScopedFault tried({.calls = kOpens, .path = kLockFile, .effect = Effect::kNone});
  StartEventLoggingThread();
  EXPECT_TRUE(Eventually([&] { return tried.hits() > 0 && !isOpenTwice(); }));
  StopEventLoggingThread();
  EXPECT_THAT(portal->requests(), IsEmpty());
  EXPECT_TRUE(fs::exists(folder / kLockFile));
}

TEST_F(EventUpload, AStopServesTheUploadsSignInAndEndsTheRunBeforeTheNextFile) {
  OpenPortal();
  host.OnMessage(WM_HOST_SIGNIN, [](WPARAM, LPARAM) {
    SetOrbelJWT("jwt");
    SetGVNHgmcKeldi(kLongToken);
    return 0;
  });
  StartUntilSignIn();
  StopEventLoggingThread();
  EXPECT_EQ(Uploads().size(), 1);
  EXPECT_EQ(NamesIn(folder / "archive").size(), 1);
  EXPECT_EQ(ReadBytes(folder / "master.log"), OverdueEventState(2));
  EXPECT_FALSE(fs::exists(folder / kLockFile));
}

TEST_F(EventUpload, AStopServesTheFirmIdBox) {
  OpenPortal();
  installation.PokeSetup(kFirmNumberField, Le32(0));
  StartUntilSignIn();
  StopEventLoggingThread();
  EXPECT_EQ(host.boxes().size(), 1);
}

TEST_F(EventUpload, TheHostMayStopAndStartWhileItAnswersTheWorker) {
  OpenPortal();
  host.OnMessage(WM_HOST_SIGNIN, [&](WPARAM, LPARAM) {
    StopEventLoggingThread();
    if (host.messages().size() == 1) StartEventLoggingThread();
    AddLogEvent({.Memo = "restarted"});
    return 0;
  });
  StartUntilSignIn();
  StopEventLoggingThread();
  StopEventLoggingThread();
  EXPECT_THAT(ReadBytes(folder / "event2.log"), HasSubstr("restarted"));
}

TEST_F(EventUpload, AHostMayExitInTheMiddleOfAnUpload) {
  pollfd listener = SilentPortal();
  const auto startUntilConnected = [&] {
    StartUntilUpload();
    if (poll(&listener, 1, 30000) != 1) std::abort();
  };
  const std::function<void()> moments[] = {startUntilConnected, StartUntilUpload, StartUntilSignIn};
  for (const auto& reachMoment : moments) {
    const auto exitThen = [&]() -> int {
      reachMoment();
      std::exit(0);
    };
    EXPECT_EQ(RunInProcess(exitThen), 0) << &reachMoment - moments;
  }
}

// The exit must wait for the pool to stand before it lets the libraries take themselves down, or
// the worker would go on starting threads in them.
TEST_F(EventUpload, AHostMayExitWhileTheHttpClientStarts) {
  constexpr int kStartedDuringTeardown = 3;
  // Made after the libraries, so destroyed before them, once the exit has told them.
  struct TeardownWatch {
    ~TeardownWatch() {
      if (g_insideTlsStart) _exit(kStartedDuringTeardown);
    }
  };
  SilentPortal();
  const auto exitThen = []() -> int {
    static const TeardownWatch watch;
    g_tlsStartToStall = true;
    StartEventLoggingThread();
    if (!Eventually([] { return g_insideTlsStart.load(); })) std::abort();
    std::exit(0);
  };
  EXPECT_EQ(RunInProcess(exitThen), 0);
}

}  // namespace
}  // namespace varnix::testkit
