// Any bytes as each of the shared record files, old versions included. The first picks the file.

#include "testkit/builders/record_files.h"

#include "tests/fuzz/fuzz_target.h"
#include "varnix/client_indexes.h"
#include "varnix/portal_cache.h"

namespace varnix::testkit {
namespace {

bool g_failed;

// Each adds client 7 and says whether that worked; if it did, the client must be there.
const struct {
  int module;
  const char* name;
  bool (*add)();
  bool (*find)();
} kFiles[] = {
    {2, "VX2ORBELDB", [] { return AddOrUpdateOrbelClientInfo(Filled<OrbelClientInfo>(7)); },
     [] { return GetOrbelClientInfoT2(7, g_failed).hasOfficer; }},
    {1, "2025/VX1ORDB.P25",
     [] { return AddOrUpdateOrbelYearlyDataT1(Filled<OrbelYearlyDataT1>(7), 2025); },
     [] { return !GetOrbelYearlyDataT1(2025, g_failed).empty(); }},
    {2, "2025/VX2ORDB.C25",
     [] { return AddOrUpdateOrbelYearlyDataT2(Filled<OrbelYearlyDataT2>(7), 2025); },
     [] { return !GetOrbelYearlyDataT2(2025, g_failed).empty(); }},
    {1, "VX1CPDB", [] { return AddOrUpdatePortvaneInfo(Filled<PortfileClientInfo>(7)); },
     [] { return ClientPortalRenumber(7, 8, g_failed); }},
    {1, "VX1LEDGROVEDB",
     [] { return AddOrUpdateLedgroveClientInfo(Filled<LedgroveClientInfo>(7)); },
     [] { return DeleteLedgroveClient(7, g_failed); }},
};

}  // namespace

void Fuzz(std::string_view input, Installation& installation) {
  if (input.empty()) return;
  const auto& file = kFiles[static_cast<unsigned char>(input[0]) % std::size(kFiles)];
  input.remove_prefix(1);
  installation.Start({.module = file.module});
  const fs::path path = installation.module() / file.name;
  WriteBytes(path, input);
  Require(file.add() ? file.find() : ReadBytes(path) == input);
}

}  // namespace varnix::testkit
