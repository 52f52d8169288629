#include "examples/sample_host/scene.h"
#include "platform/text.h"
#include "varnix/varnix.h"

namespace sample {
namespace {

constexpr int kLanguageField = 1062;

void SayBasicState(const char* how) {
  Say("{}: user {}, language {}, module {}, year {}, data in {}", how, g_szUserId, g_cLanguage,
      g_nTxMode, g_nCurrentYear, g_szDataPath);
}

}  // namespace

void StartupScene(Stage& stage) {
  auto& installation = stage.installation;

  ManualInitUtilityDLL("ADM", 'F', 2, false, 2024, 2025, "C:\\Data\\", &installation.hostData());
  SayBasicState("Started by hand");
  Check(InitUtilityDLL(installation.setupHandle(), &installation.hostData()) != 0, "start");
  SayBasicState("Started from the setup file");

  char language = 'F';
  Check(rwSetup(kLanguageField, &language, 1, true) == 0, "write a setup field");
  Check(rwSetup(kLanguageField, &language, 1, false) == 0, "read a setup field");
  UtilReadBasicSetup();
  SayBasicState("After writing the language field");

  LogError(42, "The sample host was here.");
  const std::string log = varnix::testkit::ReadBytes(installation.data() / "Log/VX#EVENT.TXT");
  Say("Error log: {}", varnix::platform::Trim(log));
}

}  // namespace sample
