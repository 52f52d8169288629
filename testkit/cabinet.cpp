#include "testkit/cabinet.h"

#include "testkit/peers/journal.h"
#include "testkit/registry.h"

namespace varnix::testkit {

Cabinet::Cabinet(const Installation& installation) : folder_(installation.program() / "cabinet") {
  RegisterServer(installation, "Folderra.Application",
                 fs::path(TESTKIT_PEERS) / "document_cabinet.so");
  SetDirectories("C:\\Cabinet", "C:\\Cabinet");
}

void Cabinet::SetDirectories(std::string_view current, std::string_view all) const {
  WriteBytes(folder_ / "current", current);
  WriteBytes(folder_ / "directories", all);
}

void Cabinet::Break(int method) const { WriteBytes(folder_ / "broken", std::to_string(method)); }

std::vector<std::string> Cabinet::TakeCalls() const {
  auto calls = Journal("cabinet");
  fs::remove(JournalPath("cabinet"));
  return calls;
}

}  // namespace varnix::testkit
