#include <future>

#include "platform/files/file.h"
#include "testkit/peers.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

class Integrity : public LibraryTest {
 protected:
  Integrity() {
    host.SetProfileValue("System", "ReportSetupTrouble", "1");
    for (const unsigned id : {3107, 3108, 880, 881}) host.SetString(id, std::to_string(id));
  }
};

TEST_F(Integrity, CanariesAreWrittenAndCountedSince2009) {
  unsigned code = 7;
  installation.Start({.year = 2008});
  EXPECT_EQ(InstallSetupFileCanaries(), 0);
  EXPECT_EQ(installation.PeekSetup(824, 1), "\0"s);

  installation.Start({.year = 2009});
  EXPECT_EQ(InstallSetupFileCanaries(), 0);
  EXPECT_EQ(installation.PeekSetup(823, 5) + installation.PeekSetup(10998, 3), "\0vvv\0kk\0"s);
  EXPECT_EQ(ReadWriteSetupFileCanaries(false, &code), 0);
  EXPECT_EQ(code, 0);

  installation.PokeSetup(3609, "k");
  installation.PokeSetup(10950, "v");
  EXPECT_EQ(ReadWriteSetupFileCanaries(false, &code), 2);
  EXPECT_EQ(code, 50);
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("INIT canary_04 died", "INIT canary_09 died"));

  const SkippedSleeps sleeps;
  const ScopedFault fault({.calls = kWrites, .path = "SETUP", .times = 6});
  EXPECT_EQ(InstallSetupFileCanaries(), 1);
}

TEST_F(Integrity, DamageIsReportedOnceAndRemembered) {
  InstallSetupFileCanaries();
  EXPECT_TRUE(CheckOpenSetupIntegrity());
  EXPECT_FALSE(fs::exists("VXAUDIT.LOG"));

  const std::string sound = ReadBytes(installation.setupPath());
  for (const int offset : {824, 2130, 776, 980, 2302}) installation.PokeSetup(offset, "\t");
  installation.PokeSetup(4937, std::string(41, 'a'));
  EXPECT_FALSE(CheckOpenSetupIntegrity());
  installation.PokeSetup(0, sound);
  EXPECT_FALSE(CheckOpenSetupIntegrity());

  const std::string codes = "    3    2130    776    980    4937";
  EXPECT_THAT(host.boxTexts(), ElementsAre("3107\n\n3108\n\n880\n\n881" + codes));
  EXPECT_THAT(ReadBytes("VXAUDIT.LOG"), HasSubstr("\t127\t0\t0\t0\t" + codes + "\r\n"));
  EXPECT_EQ(installation.LoggedMessages().back(), "CheckOpenSetupIntegrity Codes=" + codes);
  EXPECT_TRUE(GetCorruptionReported());

  host.SetProfileValue("System", "ReportSetupTrouble", "2");
  EXPECT_TRUE(CheckOpenSetupIntegrity());
}

TEST_F(Integrity, AUserWhoWasWarnedIsNotWarnedAgain) {
  SetCorruptionReported(true);
  EXPECT_FALSE(CheckOpenSetupIntegrity());
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(Integrity, ABackupReplacesTheUserLayerOrStays) {
  const fs::path layer = installation.data() / "T5013/VX5013ABCD.INIT";
  WriteBytes(layer, "damaged");
  WriteBytes(layer.string() + "_RES", "backup");
  {
    const ScopedFault fault({kWrites});
    RestoreInitBackupSnapshotIfItExists(g_szDataPath, 4, "ABCD");
  }
  EXPECT_EQ(ReadBytes(layer), "damaged");
  RestoreInitBackupSnapshotIfItExists(g_szDataPath, 4, "ABCD");
  EXPECT_EQ(ReadBytes(layer), "backup");
  EXPECT_THAT(NamesIn(layer.parent_path()), ElementsAre("VX5013ABCD.INIT", "VX5013_LAYERS.lck"));
  EXPECT_THAT(ReadBytes("VXAUDIT.LOG"),
              HasSubstr("\t126\t0\t0\t0\tC:\\Data\\T5013\\VX5013ABCD.INIT"));
}

TEST_F(Integrity, ABackupWaitsUntilNoOneElseIsAtTheLayers) {
  const fs::path layer = installation.data() / "T5013/VX5013ABCD.INIT";
  WriteBytes(layer, "damaged");
  WriteBytes(layer.string() + "_RES", "backup");
  // Another user of the folder is committing, and would write back the layer that it has read.
  const auto committing =
      platform::File::Open("C:\\Data\\T5013\\VX5013_LAYERS.lck", platform::Access::kReadWrite,
                           platform::Creation::kOpenOrCreate);
  ASSERT_TRUE(committing && committing->Lock({0, 1}));
  const ScopedFault asked({.calls = kLocks, .path = "_LAYERS", .effect = Effect::kNone});
  auto restored = std::async(std::launch::async,
                             [] { RestoreInitBackupSnapshotIfItExists(g_szDataPath, 4, "ABCD"); });
  const auto ended = [&] { return restored.wait_for(0s) == std::future_status::ready; };
  ASSERT_TRUE(Eventually([&] { return asked.hits() > 0 || ended(); }));
  EXPECT_EQ(restored.wait_for(100ms), std::future_status::timeout);
  EXPECT_EQ(ReadBytes(layer), "damaged");

  ASSERT_TRUE(committing->Unlock({0, 1}));
  restored.get();
  EXPECT_EQ(ReadBytes(layer), "backup");
  EXPECT_FALSE(fs::exists(layer.string() + "_RES"));
}

}  // namespace
}  // namespace varnix::testkit
