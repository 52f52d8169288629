#include "examples/sample_host/scene.h"
#include "platform/text.h"
#include "testkit/builders/record_files.h"
#include "varnix/varnix.h"

namespace sample {

void RecordsScene(Stage& stage) {
  using namespace varnix::testkit;

  // What a release of years ago left behind: one client, in the first layout.
  const fs::path cache = stage.installation.module() / "VX1ORBELDB";
  WriteBytes(cache,
             ClientFileHeader("01.002", 108) + ClientRecord(26, "portal-tremblay").substr(0, 108));

  OrbelClientInfo client{.clientNumber = 31};
  varnix::platform::SetFieldText(client.portalClientId, "portal-singh");
  Check(AddOrUpdateOrbelClientInfo(client), "link a client to the portal");
  Check(AddOrUpdatePortvaneInfo({.ClientNumber = 31}), "link a client to Portvane");
  Check(AddOrUpdateLedgroveClientInfo({.ClientNumber = 31}), "link a client to Ledgrove");
  Say("Linked client 31, which upgraded the cache from version {} to {}",
      ReadBytes(cache.string() + ".bak").substr(8, 6), ReadBytes(cache).substr(8, 6));

  bool failed = false;
  OrbelClientRenumber(31, 40, failed);
  Check(!failed && ClientPortalRenumber(31, 40, failed) && LedgroveClientRenumber(31, 40, failed),
        "renumber a client");
  Say("Renumbered client 31 to 40");
  for (const OrbelClientInfo& linked : GetOrbelClientInfo(failed)) {
    Say("Client {} is {}{}", linked.clientNumber, linked.portalClientId,
        IsUserExist(linked.clientNumber, failed) ? ", and known to Portvane" : "");
  }
}

}  // namespace sample
