#include "testkit/builders/setup_files.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

class LayerFiles : public LibraryTest {
 protected:
  LayerFiles() {
    SignIn(installation);
    policy.SetEncryptVX_COMP(true);
    installation.hostData().policy = &policy;
  }

  cVarnixPolicy policy;
  const fs::path clear = installation.module() / "VX1_COMP.INIT";
  const fs::path encrypted = installation.module() / "VX1_COMP.INIX";
  const std::string text = LayerText(std::string(600, ';') + "\n[Firm]\nCopies=2\n");
  const std::string edited = LayerText("[Firm]\nCopies=3\n");
};

TEST_F(LayerFiles, NamesFollowTheModuleAndTheId) {
  EXPECT_EQ(CVXCompanyINIFile("C:\\Data\\", 9).GetEncryptedFullPath(),
            "C:\\Data\\T1\\VX1_COMP.INIX");
  EXPECT_EQ(CVXWorkgroupINIFile("EAST").GetClearFullPath(), "C:\\Data\\T1\\VX1EAST_WORK.INIT");
  EXPECT_EQ(CVXUserINIFile().GetName(), "VX1JB");
  const CVXEfileGblINIFile global("C:\\Data\\", 4, "");
  EXPECT_EQ(global.GetEncryptedFullPath(), "C:\\Data\\T5013\\VX5013EFSU.GBLX");
  EXPECT_EQ(global.GetDataPathTxMode(), "C:\\Data\\T5013");
  EXPECT_EQ(CVXINIFile("C:\\Data\\", 1).GetType(), -1);
}

TEST_F(LayerFiles, ANewLayerStartsFromTheFormerFileOrFromTheTagLine) {
  WriteBytes(installation.module() / "VX1ADMIN.INI", text);
  ASSERT_TRUE(CVXCompanyINIFile().Create());
  EXPECT_EQ(ReadBytes(clear), text);
  EXPECT_TRUE(fs::exists(installation.module() / "VX1ADMIN.INI"));

  CVXUserINIFile user("C:\\Data\\", 2, "AL");
  EXPECT_FALSE(user.Create());
  fs::create_directory(installation.data() / "T2");
  ASSERT_TRUE(user.Create());
  EXPECT_EQ(ReadBytes(installation.data() / "T2/VX2AL.INIT"), LayerTag(2000, '2') + "\r\n");
  EXPECT_EQ(user.Build(kWriteUserLayer) + user.ReadWrite(kApplyUserLayer), 2) << "no dictionary";
}

TEST_F(LayerFiles, CommitStoresTheFormThatPolicyAndAuthorisationAllow) {
  const std::string before = EncryptedLayer(text, 1), after = EncryptedLayer(edited, 1);
  const struct {
    bool encrypts, authorised, wasEncrypted;
    std::string clearLeft, encryptedLeft;
  } cases[] = {{true, true, true, "", after},
               {true, true, false, "", after},
               {true, false, true, "", before},
               {true, false, false, edited, ""},
               {false, false, true, edited, ""}};
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    fs::remove(encrypted);
    WriteBytes(clear, row.wasEncrypted ? "left behind" : text);
    if (row.wasEncrypted) WriteBytes(encrypted, before);
    policy.SetEncryptVX_COMP(row.encrypts);
    {
      CVXCompanyINIFile layer;
      if (row.authorised) layer.Authorize(CVXINIFile::kMayEncipher);
      ASSERT_TRUE(layer.Create());
      EXPECT_EQ(ReadBytes(clear), text);
      WriteBytes(clear, edited);
    }
    EXPECT_EQ(fs::exists(clear) ? ReadBytes(clear) : "", row.clearLeft);
    EXPECT_EQ(fs::exists(encrypted) ? ReadBytes(encrypted) : "", row.encryptedLeft);
  }
}

TEST_F(LayerFiles, AFailedEncipheringKeepsBothTheChangesAndTheFormerFile) {
  for (const Calls call : {kWrites, kSyncs, kRenames}) {
    WriteBytes(encrypted, EncryptedLayer(text, 1));
    CVXCompanyINIFile layer;
    layer.Authorize(CVXINIFile::kMayEncipher);
    ASSERT_TRUE(layer.Create());
    WriteBytes(clear, edited);
    const ScopedFault fault({call, "/T1/"});
    EXPECT_FALSE(layer.Commit());
    EXPECT_EQ(ReadBytes(clear), edited);
    EXPECT_EQ(ReadBytes(encrypted), EncryptedLayer(text, 1));
  }
}

TEST_F(LayerFiles, ChangesThatSomebodyElseDeletedAreNotReportedAsStored) {
  policy.SetEncryptVX_WORK(true);
  WriteBytes(installation.module() / "VX1_WORK.INIX", EncryptedLayer(text, 2));
  CVXWorkgroupINIFile layer;
  layer.Authorize(CVXINIFile::kMayEncipher);
  ASSERT_TRUE(layer.IsEncrypted() && layer.Create());
  WriteBytes(installation.module() / "VX1_WORK.INIT", edited);
  // Another process's call of the bridge runs while this one waits for its turn.
  const ScopedFault rival(
      {.calls = kLocks, .path = "VX1_LAYERS.lck", .effect = Effect::kNone, .before = [] {
         CVXWorkgroupINIFile().Create();
       }});
  EXPECT_FALSE(layer.Commit());
}

TEST_F(LayerFiles, AFileThatDoesNotDecipherChangesNothing) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "INI- Empty INI file"},
      {Le32(16), "INI- INI file is corrupted (16)"},
      {Le32(17) + EncryptedLayer(text, 1), "INI- INI file is corrupted (17)"},
      {EncryptedLayer(text, 2), "INI- INI file header of incompatible type (2 <> 1)"},
      {EncryptedLayer(text, 1, "another firm"), "INI- INI file does not decipher to text"}};
  WriteBytes(clear, edited);
  for (const auto& [bytes, complaint] : cases) {
    WriteBytes(encrypted, bytes);
    CVXCompanyINIFile layer;
    layer.Authorize(CVXINIFile::kMayEncipher);
    EXPECT_FALSE(layer.Create());
    EXPECT_EQ(installation.LoggedMessages().back(), complaint);
    EXPECT_FALSE(layer.Commit());
    EXPECT_EQ(ReadBytes(encrypted), bytes);
    EXPECT_EQ(ReadBytes(clear), edited);
  }
  WriteBytes(encrypted, EncryptedLayer("[Firm]\r\nName=Andr\xE9\r\n", 1));
  EXPECT_TRUE(CVXCompanyINIFile().Create()) << "plain text needs no tag line";
}

TEST_F(LayerFiles, ResetLeavesOnlyTheTagLineOrElseEverything) {
  WriteBytes(encrypted, EncryptedLayer(text, 1));
  {
    const ScopedFault fault({kWrites, "/T1/"});
    EXPECT_FALSE(CVXCompanyINIFile().ResetContent());
  }
  EXPECT_TRUE(fs::exists(encrypted));
  EXPECT_TRUE(CVXCompanyINIFile().ResetContent());
  EXPECT_FALSE(fs::exists(encrypted));
  EXPECT_EQ(ReadBytes(clear), LayerText("", 2000));
}

TEST_F(LayerFiles, TheIteratorVisitsUserLayersOnly) {
  for (const char* name : {"VX5013_comp.INIT", "VX5013X_WORK.INIT", "vx5013zed.init",
                           "VX5013ABCD.INIT", "VX5013ABCD.INIT_RES", "VX1JB.INIT"}) {
    WriteBytes(installation.data() / "T5013" / name, "");
  }
  CVXUserINIFileIterator users("C:\\Data\\", 4);
  EXPECT_EQ(users.GetFullPath(), "C:\\Data\\T5013\\VX5013ABCD.INIT");
  EXPECT_TRUE(users.IsUser("abcd"));
  EXPECT_EQ(CVXUserINIFile(++users).GetID(), "zed");
  EXPECT_EQ((++ ++users).IsValid(), 0);
  EXPECT_EQ(users.GetUserID(), "");
  EXPECT_EQ(CVXUserINIFileIterator().IsValid(), 0);
}

TEST_F(LayerFiles, TheInitStringStaysAsItIsUntilASignInFails) {
  const std::string scrambled(CVXINIModule::m_szInitString, 40);
  EXPECT_TRUE(CVXINIModule::IsInitialized());
  EXPECT_EQ(std::string(CVXINIModule::m_szInitString, 40), scrambled);

  CVXINIModule::Initialize("JB", "daisy", g_szDataPath, 1);
  EXPECT_FALSE(CVXINIModule::IsInitialized());
  CVXINIModule::LogDbg("unseen");
  installation.SetSwitch("inilog", "yes");
  CVXINIModule::LogDbg("%s %d", "seen", 2);
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("INI- INI module initialization FAILED", "INI- seen 2"));
}

}  // namespace
}  // namespace varnix::testkit
