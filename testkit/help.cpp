#include "testkit/help.h"

#include "testkit/peers.h"
#include "testkit/peers/journal.h"
#include "testkit/registry.h"

namespace varnix::testkit {

void InstallHelp(Installation& installation) {
  RegisterServer(installation, "Varnix.HelpViewer", PeerPath("help_viewer.so"));
  WriteBytes(installation.program() / "kb/2025/qrvkbE.chm", "");
  WriteBytes(installation.program() / "kb/2025/qrvkbF.chm", "");
  installation.SetTextSetting("UrlProgramUpdatesEnglish", "https://maker.example/updates");
  installation.SetTextSetting("UrlProgramUpdatesFrench", "https://maker.example/mises-a-jour");
}

std::vector<std::string> HelpTopicsAsked() { return Journal("help_topics"); }

}  // namespace varnix::testkit
