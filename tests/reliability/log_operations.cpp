#include <fmt/format.h>

#include <set>

#include "testkit/builders/event_files.h"
#include "testkit/faults.h"
#include "testkit/windows/screen.h"
#include "testkit/windows/windowed_host.h"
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

constexpr int kHistory = 5;

fs::path HistoryFile(Site site, int number) {
  return site.program() / fmt::format("LOG/VX#BL_O{}.TXT", number);
}

std::string FormerLog(int number) { return fmt::format("log {}\r\n", number); }

// Every log that the history held but the oldest is one thing, wherever it has moved to, since a
// rotation moves each up by one. The newest is another.
Observations History(Site site) {
  std::set<std::string> held;
  for (int number = 1; number <= kHistory; ++number)
    held.insert(Contents(HistoryFile(site, number)));
  Observations seen;
  for (int number = 1; number < kHistory; ++number) {
    seen.push_back(held.contains(FormerLog(number)) ? "kept" : "lost");
  }
  seen.push_back(Contents(HistoryFile(site, 1)));
  return seen;
}

Report EndBatch(Site site) {
  const ScopedVariable home("HOME", site.root() / "User");
  screen::Start();
  const WindowedHost host;
  const FrozenClock clock(kNow);
  CBatchProgressDlg dialog;
  dialog.Create();
  dialog.PostToLog("line");
  dialog.SetCancelled(false);
  return Report::kNone;
}

WriteOperation BatchLogHistory() {
  return {"BatchLogHistory",
          [](Site site) {
            for (int number = 1; number <= kHistory; ++number) {
              WriteBytes(HistoryFile(site, number), FormerLog(number));
            }
          },
          EndBatch, History, "VX#BL_"};
}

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
      BatchLogHistory(),
      EventArchive(),
  };
}

}  // namespace varnix::testkit
