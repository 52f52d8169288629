#include "examples/sample_host/scene.h"
#include "testkit/builders/enumeration_file.h"
#include "testkit/builders/event_files.h"
#include "testkit/peers.h"
#include "testkit/servers/support_endpoint.h"
#include "varnix/varnix.h"

namespace sample {
namespace {

using namespace varnix::testkit;

void LogEvents(Installation& installation) {
  constexpr int kEvents = 250;
  LoopbackServer portal;
  portal.OnRequest(AcceptEvents);
  UsePortal(installation, portal);
  SetGVNHgmcKeldi(kLongToken);
  const fs::path folder = EnableEventLog(installation);
  WriteBytes(folder / "master.log", OverdueEventState(0));

  StartEventLoggingThread();
  for (int client = 1; client <= kEvents; ++client) {
    AddLogEvent({.ClientNumber = client, .EventId = 12, .Memo = "Return calculated"});
  }
  StopEventLoggingThread();

  // The next start does at once what the worker would have done in two minutes.
  StartEventLoggingThread();
  const bool archived = Eventually([&] { return fs::exists(folder / "archive/event0.log"); });
  StopEventLoggingThread();
  ResetGVNHgmcKeldi();
  Check(archived, "upload the events");
  Say("{} audit events finished event0.log; the portal took {} bytes, and the file was archived",
      kEvents, portal.requests().back().body.size());
}

void AskPermission(Installation& installation) {
  const SdkHost sdk(installation);
  CPipeClient*& client = installation.hostData().pipeClient;
  client = new CPipeClient(SdkHost::kPipeNumber);
  int answer = 0;
  char text[520] = {};
  const int result = EventHandlerRequestPermission(17, 0, 0, "Print?", 0, 0, answer, text);
  delete client;
  client = nullptr;
  Check(result == 0, "reach the SDK host");
  Say("The SDK host, asked whether client 17 may be printed: {} ({})", text, answer);
}

void MailSupport(Stage& stage) {
  const SupportEndpoint support(stage.installation);
  stage.host.SetString(922, "Support has received your message.");
  WriteBytes("report.txt", "The figures of line 150 do not add up.");
  Check(
      EmailByHttps("jb@firm.test", "help@maker.test", "Line 150", "See the report.", "report.txt"),
      "mail support");
  Say("A mail with an attachment: {}", stage.host.boxTexts().back());
}

void ListChoices() {
  WriteBytes("ENUM.DAT", EnumerationFileBytes({{{{1, "Employment"},
                                                 {2, "Emergency benefit", 0b1100'0000},
                                                 {3, "Home savings account", 0b0001'1111}}}}));
  EnumMgr manager;
  EnumSet set;
  Check(manager.Init("ENUM.DAT", nullptr) && set.Init(&manager, 1), "load the enumerations");
  for (const int year : {2021, 2025}) {
    set.SetYearFilter(year);
    std::vector<std::string> choices;
    EnumItem item;
    unsigned pos = 0;
    for (bool more = set.GetFirstItem(&item, &pos); more; more = set.GetNextItem(&item, &pos)) {
      char text[256];
      if (item.GetText(text, sizeof text)) choices.emplace_back(text);
    }
    Say("A keyword's choices in {}: {}", year, fmt::join(choices, ", "));
  }
}

}  // namespace

void ServicesScene(Stage& stage) {
  LogEvents(stage.installation);
  AskPermission(stage.installation);
  MailSupport(stage);
  ListChoices();
}

}  // namespace sample
