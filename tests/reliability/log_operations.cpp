#include <fmt/format.h>

#include "testkit/builders/event_files.h"
#include "testkit/faults.h"
#include "tests/reliability/write_operations.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

constexpr std::int64_t kNow = 1770128100;

// A log is read by its lines. A torn append may leave part of one after the last, which no reader
// takes for a line; every line before it must be as it was.
std::string WholeLines(const fs::path& path) {
  const std::string text = Contents(path);
  const std::size_t end = text.rfind("\r\n");
  return end == std::string::npos ? "" : text.substr(0, end + 2);
}

// An operation that adds a line to each of `logs`, which hold one already.
WriteOperation Appending(const char* name, std::vector<fs::path> (*logs)(Site),
                         std::function<void()> append, const char* place) {
  return {name,
          [=](Site site) {
            for (const fs::path& log : logs(site)) WriteBytes(log, "an earlier line\r\n");
          },
          [=](Site) {
            const FrozenClock clock(kNow);
            append();
            return Report::kNone;
          },
          [=](Site site) {
            Observations seen;
            for (const fs::path& log : logs(site)) seen.push_back(WholeLines(log));
            return seen;
          },
          place};
}

std::vector<fs::path> ErrorLogs(Site site) {
  return {site.program() / "log/VX#EVENT.TXT", site.data() / "Log/VX#EVENT.TXT"};
}

std::vector<fs::path> AuditLog(Site site) { return {site.program() / "VXAUDIT.LOG"}; }

fs::path EventFolder(Site site) { return site.module() / "2025/event_logs"; }

// Where the finished event file is, and what the state file says of the last upload.
WriteOperation EventArchive() {
  return {"EventArchive",
          [](Site site) {
            EnableEventLog(site);
            WriteBytes(EventFolder(site) / "master.log", OverdueEventState(1));
            WriteBytes(EventFolder(site) / "event0.log", "<a/>\r\n");
          },
          [](Site site) {
            LoopbackServer portal;
            UsePortal(site, portal);
            portal.OnRequest(AcceptEvents);
            SetGVNHgmcKeldi(kLongToken);
            const FrozenClock clock(kNow);
            const ScopedFault end(
                {.calls = kRemovals, .path = "_sync-with-orbel", .effect = Effect::kNone});
            StartEventLoggingThread();
            while (end.hits() == 0) std::this_thread::yield();
            StopEventLoggingThread();
            return Report::kNone;
          },
          [](Site site) {
            const fs::path folder = EventFolder(site);
            return Observations{Contents(folder / "event0.log"),
                                Contents(folder / "archive/event0.log"),
                                Contents(folder / "master.log")};
          },
          "event_logs/"};
}

}  // namespace

Rows LogOperations() {
  return {
      Appending(
          "ErrorLog", ErrorLogs, [] { LogError(7, "a line"); }, "VX#EVENT"),
      Appending(
          "AuditLog", AuditLog, [] { VXAudit_RecordSysEvent(5, 1, 2, 3, "a line"); }, "VXAUDIT"),
      EventArchive(),
  };
}

}  // namespace varnix::testkit
