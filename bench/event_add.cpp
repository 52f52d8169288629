// Queueing an audit event, against reading the switch file and formatting the same line.

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "bench/case.h"
#include "testkit/builders/event_files.h"
#include "varnix/event_log.h"

namespace varnix::bench {
namespace {

const AuditRecord kEvent = {
    1234, "In progress", "39.11",    "00:05:10", 12,  "Return calculated", "FRONT-DESK",
    1,    2025,          1700000000, 1,          "JB"};

void Library(benchmark::State& state) {
  testkit::Installation installation;
  installation.Start();
  const auto folder = testkit::EnableEventLog(installation);
  StartEventLoggingThread();
  for (auto _ : state) AddLogEvent(kEvent);
  StopEventLoggingThread();
  if (!std::filesystem::exists(folder / "event0.log")) state.SkipWithError("nothing was logged");
}

void Floor(benchmark::State& state) {
  testkit::Installation installation;
  testkit::EnableEventLog(installation);
  char switches[512];
  char line[512];
  for (auto _ : state) {
    const int file = open("_morloconfig_.txt", O_RDONLY | O_CLOEXEC);
    if (read(file, switches, sizeof switches) <= 0) state.SkipWithError("no switch file");
    close(file);

    const std::time_t time = kEvent.DateTime;
    std::tm t{};
    localtime_r(&time, &t);
    std::snprintf(line, sizeof line,
                  "<AuditRecord><ClientNumber>%d</ClientNumber><ClientStatus>%s</ClientStatus>"
                  "<DateTime>%04d-%02d-%02dT%02d:%02d:%02d</DateTime><VarnixVer>%s</VarnixVer>"
                  "<Duration>%s</Duration><EventId>%d</EventId><Memo>%s</Memo><PCName>%s</PCName>"
                  "<PlanId>%d</PlanId><TaxYear>%d</TaxYear><TxMode>%d</TxMode><UserId>%s</UserId>"
                  "</AuditRecord>",
                  kEvent.ClientNumber, kEvent.ClientStatus.c_str(), t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, kEvent.VarnixVer.c_str(),
                  kEvent.Duration.c_str(), kEvent.EventId, kEvent.Memo.c_str(),
                  kEvent.PCName.c_str(), kEvent.PlanId, kEvent.TaxYear, kEvent.TxMode,
                  kEvent.UserId.c_str());
    benchmark::DoNotOptimize(line);
  }
}

const Case kEventAdd("event_add", 1.5, Library, Floor);

}  // namespace
}  // namespace varnix::bench
