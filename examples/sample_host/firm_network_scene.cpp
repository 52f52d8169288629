#include "examples/sample_host/scene.h"
#include "testkit/cabinet.h"
#include "testkit/servers/portvane_server.h"
#include "varnix/varnix.h"

namespace sample {

void FirmNetworkScene(Stage& stage) {
  using namespace varnix::literals;
  using namespace varnix::testkit;

  PortvaneServer portvane;
  portvane.AddStaff("jb@firm.test");
  // An unsigned token whose claims are {"email":"JB@firm.test"}.
  GivePortvaneToken(stage.host, "e30.eyJlbWFpbCI6IkpCQGZpcm0udGVzdCJ9.");
  ServerConnection server = PortvaneServer::Connection();

  char guid[37];
  GenerateGuid(guid);
  const ClientEntity client =
      AddClientEntity(server, {"P31", std::string("Renée Côté"_ansi), guid});
  const Group group = AddGroup(server, {client.id, 2025, "Personal return", "T1 2025"});
  const PortvaneUser user =
      AddPortvaneUser(server, {.Email = "renee@home.test", .SendRegistration = true});
  Check(AddUserToGroup(server, group.id, user.id), "add a user to a group");
  Say("Created client {} ({}) and its group \"{}\" with {}", client.id, client.Name, group.Name,
      user.Email);

  WriteBytes("return.pdf", "%PDF-1.4");
  Check(AddFileToGroup(server, group.id, "C:\\Program\\return.pdf", ""), "upload a file");
  Say("Uploaded {} as staff user {}", GetFilesForGroup(server, group.id).at(0).FileName,
      GetConnectedStaffUserId(server));
  Check(stage.host.boxes().empty(), "use Portvane");

  const Cabinet cabinet(stage.installation);
  Check(AddClientToFolderra(31, client.Name, "") != 0 && IsFldrClientExist(31), "file a client");
  Say("Filed the client in the cabinet as {} under {}", GetFolderraClientID(31).GetString(),
      GetFolderraDataDirectory(true, false).GetString());
}

}  // namespace sample
