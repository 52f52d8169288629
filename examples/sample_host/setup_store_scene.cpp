#include "examples/sample_host/scene.h"
#include "platform/text.h"
#include "testkit/builders/master_dictionary.h"
#include "testkit/builders/setup_files.h"
#include "varnix/varnix.h"

namespace sample {
namespace {

namespace testkit = varnix::testkit;
using varnix::platform::CopyText;

constexpr int kCopiesField = 100;
constexpr int kFirmNameField = 2302;
constexpr int kDataPathField = 5042;

void CreateUserAndSignIn() {
  cSecFile security;
  Check(security.CreateNewFile(g_szDataPath, g_nTxMode, 0, "the firm's secret", g_szUserId, "", "",
                               1),
        "create the security file");
  CopyText(security.currentUser.signIn.password, "tulip");
  CopyText(security.currentUser.profile.credentials.password, "tulip");
  Check(security.AddUpdateWriteCurUser(), "set a password");

  CVXINIModule::Initialize(g_szUserId, "tulip", g_szDataPath, g_nTxMode);
  Check(CVXINIModule::IsInitialized(), "sign in");
  Say("Created the security file and signed {} in", g_szUserId);
}

void WriteCompanyLayer(const testkit::Installation& installation) {
  CVXCompanyINIFile company;
  company.Authorize(CVXINIFile::kMayEncipher);
  Check(company.Create(), "create the company layer");
  testkit::WriteBytes(installation.module() / "VX1_COMP.INIT",
                      testkit::LayerText("\n[Firm]\nName=\"Tremblay & Singh\"\nCopies=2\n"));
  Check(company.Commit(), "encrypt the company layer");
  Say("The company layer is stored as {}", company.GetEncryptedFullPath());
}

void BuildSetupRecord() {
  for (const int mode : {kBuildSetup, kApplyUserLayer}) {
    Check(ReadWriteMorloINI(g_hSetupFile, mode, g_szUserId, g_szDataPath, g_nTxMode, g_nCurrentYear,
                            nullptr) == 0,
          "build the setup record");
  }
  // The record now names the module's folder where the basic state expects the data root.
  Check(rwSetup(kDataPathField, g_szDataPath, 64, true) == 0, "put the data root back");
  UtilReadBasicSetup();
}

}  // namespace

void SetupStoreScene(Stage& stage) {
  auto& installation = stage.installation;
  testkit::InstallKeyMaterial(installation);
  testkit::SampleDictionary().InstallIn(installation);
  testkit::WriteBytes(installation.module() / "VX1JB.INIT",
                      testkit::LayerText("\n[Session]\nUser=\"JB\"\n"));
  static cVarnixPolicy policy;
  policy.SetEncryptVX_COMP(true);
  installation.hostData().policy = &policy;

  CreateUserAndSignIn();
  WriteCompanyLayer(installation);
  BuildSetupRecord();

  char firm[41] = {};
  std::uint8_t copies = 0;
  Check(rwSetup(kFirmNameField, firm, 40, false) == 0 &&
            rwSetup(kCopiesField, &copies, 1, false) == 0,
        "read the record");
  Say("The setup record says: {} prints {} copies", firm, copies);

  copies = 3;
  const char* sections[] = {"Firm", nullptr};
  Check(rwSetup(kCopiesField, &copies, 1, true) == 0 && CommitSetupToINI(sections) == 0,
        "commit a change");
  Say("After a change to {} copies, the user's layer is:", copies);
  const std::string layer = testkit::ReadBytes(installation.module() / "VX1JB.INIT");
  for (const std::string_view line : varnix::platform::Split(layer, '\n')) {
    if (line.size() > 1) Say("  {}", varnix::platform::TrimRight(line));
  }

  testkit::fs::create_directory(installation.data() / "T3");
  int slip = 0;
  Check(GetNextFreeRL16Number(slip, false) == 0, "draw a slip number");
  Say("The next paper RL-16 slip is number {}", slip);
}

}  // namespace sample
