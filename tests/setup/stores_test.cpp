#include <fmt/format.h>

#include <array>
#include <numeric>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/text.h"
#include "testkit/builders/setup_files.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

class Stores : public LibraryTest {
 protected:
  Stores() {
    fs::create_directory(installation.data() / "T3");
    fs::create_directory(installation.data() / "T5013");
  }

  const std::string tag = LayerTag(2000) + "\n";
  const fs::path global = installation.module() / "VX1EFSU.GBL";
  const fs::path rl15 = installation.data() / "T5013/VX5013EFISA.GBL";
  int code = 0;
  int number = 0;
};

TEST_F(Stores, EachHasItsFileSectionAndDefaults) {
  CEfileSetupIO efile("C:\\Data", 1);
  EXPECT_FALSE(efile.bFileExists());
  EXPECT_FALSE(efile.Read(0, code));
  EXPECT_EQ(code, 999);
  EXPECT_EQ(ReadBytes(global), tag);
  efile.SetPrepPw("100%s");
  ASSERT_TRUE(efile.Write(3, code) && CAuditSetupIO(g_szDataPath, 1).Write(0, code));
  EXPECT_EQ(
      ReadBytes(global),
      tag +
          "[EFILE-T1-ALTA]\rVersion=0\rCorrectSetup=0\rPrepNum=\rTransNum=\rPrepPw=100%s\r"
          "CarrierType=0\rTransmitterType=2\rAuto=2\rWhich=0\rCarrierNUI=\rCarrierNode=\rISA=0\r"
          "ThirdParty=1\rOrgType=0\rTransSource=1\r[AUDIT-TRAIL]\rClientEvents=1\rSystemEvents="
          "1\r");
  efile.Reset();
  ASSERT_TRUE(efile.Read(3, code));
  EXPECT_EQ(efile.GetPrepPw(), "100%s");

  ASSERT_TRUE(CMR69SetupIO(g_szDataPath, 1).Write(0, code));
  EXPECT_EQ(ReadBytes(installation.data() / "VXMR69SU.GBL"),
            tag +
                "[MR-69]\rVersion=0\rCorrectSetup=0\rMR69PrepNum=\rMR69PrepPW=\rMR69RetrieveT1=0\r"
                "MR69InsertKws=0\rMR69Auto=2\r");
  EXPECT_FALSE(CAuditSetupIO(g_szDataPath, 2).Read(0, code));
  EXPECT_EQ(code, 3) << "no folder";
  installation.Start({.module = 4});
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 4).GetAuto(), 0);
}

TEST_F(Stores, EachAccessorReachesItsOwnKey) {
  using Efile = CEfileSetupIO;
  using Mr69 = CMR69SetupIO;
  using Rl15 = CRL15NumberSetupIO;
  using Rl16 = CRL16NumberSetupIO;
  const auto check = [&](auto&& store, const char* key, auto set, auto get, auto value) {
    (store.*set)(value);
    EXPECT_EQ((store.*get)(), value) << key;
    ASSERT_TRUE(store.Write(0, code));
    char path[260];
    store.BuildIniFilePath(path);
    EXPECT_THAT(platform::ReadFile(path).value_or(""),
                HasSubstr(fmt::format("\r{}={}\r", key, value)));
  };
  Efile efile(g_szDataPath, 3);
  check(efile, "Version", &Efile::SetVersion, &Efile::GetVersion, 11);
  check(efile, "CorrectSetup", &Efile::SetCorrectSetup, &Efile::GetCorrectSetup, 12);
  check(efile, "PrepNum", &Efile::SetPrepNum, &Efile::GetPrepNum, "a");
  check(efile, "TransNum", &Efile::SetTransNum, &Efile::GetTransNum, "b");
  check(efile, "CarrierType", &Efile::SetCarrierType, &Efile::GetCarrierType, 13);
  check(efile, "TransmitterType", &Efile::SetTransmitterType, &Efile::GetTransmitterType, 14);
  check(efile, "Auto", &Efile::SetAuto, &Efile::GetAuto, 15);
  check(efile, "Which", &Efile::SetWhichClientsToEfile, &Efile::GetWhichClientsToEfile, 16);
  check(efile, "CarrierNUI", &Efile::SetCarrierNUI, &Efile::GetCarrierNUI, "c");
  check(efile, "CarrierNode", &Efile::SetCarrierNode, &Efile::GetCarrierNode, "d");
  check(efile, "ISA", &Efile::SetISA, &Efile::GetISA, 17);
  check(efile, "ThirdParty", &Efile::SetThirdParty, &Efile::GetThirdParty, 18);
  check(efile, "OrgType", &Efile::SetOrgType, &Efile::GetOrgType, 19);
  check(efile, "TransSource", &Efile::SetTransSource, &Efile::GetTransSource, 20);
  Mr69 mr69(g_szDataPath, 1);
  check(mr69, "Version", &Mr69::SetVersion, &Mr69::GetVersion, 11);
  check(mr69, "CorrectSetup", &Mr69::SetCorrectSetup, &Mr69::GetCorrectSetup, 12);
  check(mr69, "MR69PrepNum", &Mr69::SetPrepNum, &Mr69::GetPrepNum, "a");
  check(mr69, "MR69PrepPW", &Mr69::SetPrepPW, &Mr69::GetPrepPW, "b");
  check(mr69, "MR69RetrieveT1", &Mr69::SetRetrieveT1, &Mr69::GetRetrieveT1, 13);
  check(mr69, "MR69InsertKws", &Mr69::SetInsertKws, &Mr69::GetInsertKws, 14);
  check(mr69, "MR69Auto", &Mr69::SetAuto, &Mr69::GetAuto, 15);
  check(CAuditSetupIO(g_szDataPath, 1), "SystemEvents", &CAuditSetupIO::SetSystemEvents,
        &CAuditSetupIO::GetSystemEvents, 11);
  Rl15 paper15(g_szDataPath, 0, 2025, false, false), efile15(g_szDataPath, 0, 2025, true, false);
  check(paper15, "LastRL15Num", &Rl15::SetRL15Num, &Rl15::GetRL15Num, 11);
  check(efile15, "LastRL15NumEfile", &Rl15::SetRL15EfileNum, &Rl15::GetRL15EfileNum, 12);
  check(efile15, "RL15MinEfileNum", &Rl15::SetRL15MinEfileNum, &Rl15::GetRL15MinEfileNum, 13);
  check(efile15, "RL15MaxEfileNum", &Rl15::SetRL15MaxEfileNum, &Rl15::GetRL15MaxEfileNum, 14);
  Rl16 paper16(g_szDataPath, 0, 2025, false, false), efile16(g_szDataPath, 0, 2025, true, false);
  check(paper16, "LastRL16Num", &Rl16::SetRL16Num, &Rl16::GetRL16Num, 11);
  check(efile16, "LastRL16NumEfile", &Rl16::SetRL16EfileNum, &Rl16::GetRL16EfileNum, 12);
  check(efile16, "RL16MinEfileNum", &Rl16::SetRL16MinEfileNum, &Rl16::GetRL16MinEfileNum, 13);
  check(efile16, "RL16MaxEfileNum", &Rl16::SetRL16MaxEfileNum, &Rl16::GetRL16MaxEfileNum, 14);
}

TEST_F(Stores, TheFirstSectionIsReadAndAllAreReplaced) {
  WriteBytes(global,
             " [ audit-trail ]\r\n\n =clientevents "
             "7x\n[Other]\ra=1\r[AUDIT-TRAIL]\rSystemEvents=5\r[Last]\rb=2");
  CAuditSetupIO audit(g_szDataPath, 1);
  ASSERT_TRUE(audit.Read(0, code) && audit.Write(0, code));
  EXPECT_EQ(ReadBytes(global),
            "[Other]\ra=1\r[Last]\rb=2\r[AUDIT-TRAIL]\rClientEvents=7\rSystemEvents=1\r");
}

TEST_F(Stores, AWriteThatFailsOrWouldBreakALineLeavesTheFormerValues) {
  CEfileSetupIO efile(g_szDataPath, 1);
  ASSERT_TRUE(efile.Write(0, code));
  const std::string former = ReadBytes(global);
  efile.SetTransNum("new");
  for (const Calls call : {kWrites, kSyncs, kRenames}) {
    const ScopedFault fault({.calls = call, .path = "/T1/", .times = kAlways});
    EXPECT_FALSE(efile.Write(0, code));
    EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), -1);
  }
  for (const char* text : {"a\rISA=1", "a\n"}) {
    efile.SetTransNum(text);
    EXPECT_FALSE(efile.Write(0, code));
  }
  EXPECT_EQ(ReadBytes(global), former);
}

TEST_F(Stores, AHostsOwnStoreUsesTheSameMachinery) {
  struct OwnStore : CSetupIO {
    virtual ~OwnStore() = default;
    OwnStore() : CSetupIO(1, g_szDataPath, 0) {
      Key opaque("Opaque", value);
      opaque.type = 3;
      Bind({opaque, {"Value", value}});
    }
    CString BuildSectionTag(int, int index) override { return "OWN" + std::to_string(index); }
    using CSetupIO::RemoveSection;

    std::int32_t value = 7;
  } store;
  ASSERT_TRUE(store.Write(1, code) && store.Write(2, code));

  CIniLineFileIO file;
  ASSERT_TRUE(file.Init("C:\\Data\\.GBL", 0) && store.RemoveSection(file, "own1"));
  EXPECT_EQ(ReadBytes(installation.data() / ".GBL"), tag + "[OWN2]\rOpaque=???\rValue=7\r");
}

TEST_F(Stores, ALineFileReadsAppendsAndRemoves) {
  CIniLineFileIO file;
  EXPECT_FALSE(file.Init("lines", CIniLineFileIO::kReadOnly) || file.AddLine("x"));
  ASSERT_TRUE(file.Init("lines", 3) && file.AddLine("%s=%d\n", "a", 1) &&
              file.AddLine("%600s", ""));
  EXPECT_EQ(ReadBytes("lines"), LayerTag(2000, '3') + "\na=1\r" + std::string(511, ' ') + "\r");

  WriteBytes("lines", "\r\nfirst line\n\rtwo\rno end");
  char line[6];
  int length = 0;
  std::int32_t offset = 0;
  std::string seen;
  for (bool more = file.GetFirstLine(line, 6, length, offset); more;
       more = file.GetNextLine(line, 6, length, offset)) {
    seen += fmt::format("{}:{}@{} ", line, length, offset);
  }
  EXPECT_EQ(seen + std::to_string(offset), "first:5@2 two:3@14 24");
  ASSERT_TRUE(file.RemoveSection(2, 14));
  EXPECT_EQ(ReadBytes("lines"), "\r\ntwo\rno end");
}

TEST_F(Stores, T1EfileSettingsAreTestedByJurisdiction) {
  const struct {
    int index;
    const char *prepNum, *password;
    int carrier, correct;
  } cases[] = {
      {0, "A1234", "abc1234", 10, 1}, {0, "A1234", "abo1234", 10, 0}, {0, "A1234", "abc123", 10, 0},
      {0, "11234", "abc1234", 10, 0}, {0, "A1234", "abc1234", 5, 0},  {1, "AB234", "o", 5, 1},
      {1, "ABC34", "o", 5, 0},        {1, "AB234", "", 5, 0},         {2, "", "", 0, 1}};
  CEfileSetupIO efile(g_szDataPath, 1);
  for (const auto& row : cases) {
    efile.Read(row.index, code);
    efile.SetPrepNum(row.prepNum);
    efile.SetPrepPw(row.password);
    efile.SetCarrierType(row.carrier);
    EXPECT_EQ(efile.GetCorrectSetup(), row.correct) << &row - cases;
  }
  installation.SetSwitch("EfileTestMode", "yes");
  EXPECT_EQ(efile.GetCorrectSetup(), 0);

  installation.PokeSetup(5764, "123456789");
  installation.PokeSetup(8677, "B77");
  EXPECT_EQ(efile.GetPrepNum(), "");
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetPrepNum(), "12345678");
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 4).GetPrepNum(), "B77");
}

TEST_F(Stores, PaperSlipsRunThroughTheirRange) {
  ASSERT_EQ(GetNextFreeRL16Number(number, false), 0);
  EXPECT_EQ(number, 54000000);
  EXPECT_EQ(ReadBytes(installation.data() / "T3/VX3EFISA.GBL"),
            tag + "[SLIPS2025]\rLastRL16Num=54000000\r");

  WriteBytes(rl15, "[SLIPS2025]\rLastRL15Num=99999\r");
  {
    const ScopedFault fault({kRenames});
    EXPECT_EQ(GetNextFreeRL15Number(number, false), 1);
  }
  EXPECT_EQ(GetNextFreeRL15Number(number, false), 0);
  EXPECT_EQ(number, 100000);
  EXPECT_EQ(GetNextFreeRL15Number(number, false), 2);
  EXPECT_EQ(number, 0);
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("GetFreeRL15Number failed [1]", "GetFreeRL15Number failed [2]"));

  CRL15NumberSetupIO store(g_szDataPath, 0, 2025, false, false);
  EXPECT_EQ(store.ResetRL15Number(), 0);
  EXPECT_EQ(store.GetNextRL15Number(5, 6, number, false), 0);
  EXPECT_EQ(number, 5);

  CRL16NumberSetupIO nextYear(g_szDataPath, 0, 2025, false, false);
  nextYear.SetTaxYear(2026);
  EXPECT_EQ(nextYear.ResetRL16Number() | nextYear.GetNextRL16Number(7, 8, number, false), 0);
  EXPECT_EQ(ReadBytes(installation.data() / "T3/VX3EFISA.GBL"),
            tag + "[SLIPS2025]\rLastRL16Num=54000000\r[SLIPS2026]\rLastRL16Num=7\r");
}

TEST_F(Stores, OldYearsContinueFromTheFormerLocation) {
  WriteBytes(installation.data() / "T5013/VX5013EFSU.GBL", "[SLIPS4]\rLastRL15Num=70\r");
  WriteBytes(installation.data() / "T3/VX3EFSU.GBL", "[SLIPS0]\rLastRL16Num=54000070\r");
  for (const auto& [year, next15, next16] :
       {std::tuple{2014, 71, 54000071}, {2015, 1, 54000071}, {2016, 1, 54000000}}) {
    installation.Start({.year = year});
    int other = 0;
    EXPECT_EQ(GetNextFreeRL15Number(number, false) | GetNextFreeRL16Number(other, false), 0);
    EXPECT_EQ(std::pair(number, other), std::pair(next15, next16)) << year;
  }
}

TEST_F(Stores, EfiledSlipsTakeOverLastYearsRange) {
  EXPECT_EQ(GetNextFreeRL16Number(number, true), 2);
  EXPECT_THAT(installation.LoggedMessages(), ElementsAre("GetFreeRL16Number Efile failed [2]"));

  const std::string range = "RL15MinEfileNum=500\rRL15MaxEfileNum=600\r";
  const std::string lastYear = "[SLIPS_EFILE_2024]\rLastRL15NumEfile=510\r" + range;
  WriteBytes(rl15, lastYear);
  ASSERT_EQ(GetNextFreeRL15Number(number, true), 0);
  EXPECT_EQ(ReadBytes(rl15), lastYear + "[SLIPS_EFILE_2025]\rLastRL15NumEfile=511\r" + range);

  CRL15NumberSetupIO store(g_szDataPath, 0, 2025, true, false);
  for (const auto& [held, next] : {std::pair{505, 512}, {550, 551}}) {
    store.SetRL15EfileNum(held);
    EXPECT_EQ(store.GetNextRL15Number(500, 600, number, true), 0);
    EXPECT_EQ(number, next);
  }
}

TEST_F(Stores, AStaleStoreDoesNotPutBackAnInterchangeNumber) {
  WriteBytes(global, "[EFILE-T1-FED]\rISA=123\r");
  CEfileSetupIO stale(g_szDataPath, 1);
  ASSERT_TRUE(stale.Read(0, code));
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), 50000123);
  stale.SetTransNum("T");
  ASSERT_TRUE(stale.Write(0, code));
  EXPECT_EQ(stale.GetISA(), 50000124);
  EXPECT_THAT(ReadBytes(global), HasSubstr("\rTransNum=T\r"));
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), 50000124);

  stale.Reset();
  ASSERT_TRUE(stale.Write(0, code));
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), 50000125) << "not reset";

  stale.SetISA(7);
  ASSERT_TRUE(stale.Write(0, code));
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), 50000007) << "set by the host";
}

TEST_F(Stores, AStaleStoreDoesNotPutBackASlipNumber) {
  WriteBytes(rl15,
             "[SLIPS_EFILE_2025]\rLastRL15NumEfile=510\rRL15MinEfileNum=500\r"
             "RL15MaxEfileNum=600\r");
  CRL15NumberSetupIO efile(g_szDataPath, 0, 2025, true, false);
  CRL16NumberSetupIO paper(g_szDataPath, 0, 2025, false, false);
  ASSERT_TRUE(efile.Read(0, code));
  int rl16 = 0;
  const auto draw = [&] {
    EXPECT_EQ(GetNextFreeRL15Number(number, true) | GetNextFreeRL16Number(rl16, false), 0);
    return std::pair(number, rl16);
  };
  EXPECT_EQ(draw(), std::pair(511, 54000000));
  efile.SetRL15MaxEfileNum(700);
  ASSERT_TRUE(efile.Write(0, code) && paper.Write(0, code));
  EXPECT_EQ(efile.GetRL15EfileNum(), 511);
  EXPECT_EQ(draw(), std::pair(512, 54000001));

  efile.SetRL15EfileNum(650);
  paper.SetRL16Num(54000100);
  ASSERT_TRUE(efile.Write(0, code) && paper.Write(0, code));
  EXPECT_EQ(draw(), std::pair(651, 54000101)) << "set by the host";
}

class EncryptedStores : public Stores {
 protected:
  EncryptedStores() {
    SignIn(installation);
    policy.SetEncryptVX_GBL(true);
    installation.hostData().policy = &policy;
    WriteBytes(sealed, EncryptedLayer(text, 4));
  }

  cVarnixPolicy policy;
  const fs::path sealed = installation.module() / "VX1EFSU.GBLX";
  const std::string text = tag + "[EFILE-T1-FED]\rISA=123\r";
};

TEST_F(EncryptedStores, TheLayerIsClearUntilTheLastStoreEnds) {
  {
    CAuditSetupIO audit(g_szDataPath, 1);
    CMR69SetupIO(g_szDataPath, 1).bFileExists();
    EXPECT_EQ(ReadBytes(global), text);
    EXPECT_FALSE(fs::exists(sealed));
    ASSERT_TRUE(audit.Write(0, code));
  }
  EXPECT_FALSE(fs::exists(global));
  EXPECT_EQ(ReadBytes(sealed),
            EncryptedLayer(text + "[AUDIT-TRAIL]\rClientEvents=1\rSystemEvents=1\r", 4));
}

TEST_F(EncryptedStores, ALayerThatDoesNotDecipherIsNotOpenedNorOverwritten) {
  const std::string foreign = EncryptedLayer(text, 4, "another firm");
  WriteBytes(sealed, foreign);
  for (const bool leftover : {false, true}) {
    if (leftover) WriteBytes(global, tag);
    {
      CAuditSetupIO audit(g_szDataPath, 1);
      EXPECT_FALSE(audit.Write(0, code) || audit.Read(0, code));
      EXPECT_EQ(code, 5);
    }
    EXPECT_EQ(fs::exists(global), leftover);
    EXPECT_EQ(ReadBytes(sealed), foreign);
  }
}

TEST_F(EncryptedStores, AHostThatDoesNotEncryptBeginsNoEmptyLayerBesideTheRealOne) {
  policy.SetEncryptVX_GBL(false);
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), 50000123);
  EXPECT_FALSE(fs::exists(sealed));

  WriteBytes(sealed, EncryptedLayer(text, 4));
  EXPECT_EQ(CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(), 50000124) << "by the clear file";
}

TEST_F(EncryptedStores, AProcessThatHasNotSignedInDoesNotLockTheFirmOut) {
  const auto signedIn = std::to_array(CVXINIModule::m_szInitString);
  fs::remove(sealed);
  WriteBytes(global, text);
  CVXINIModule::Initialize("JB", "wrong", g_szDataPath, 1);
  EXPECT_FALSE(CAuditSetupIO(g_szDataPath, 1).Read(0, code));

  std::ranges::copy(signedIn, CVXINIModule::m_szInitString);
  EXPECT_TRUE(CEfileSetupIO(g_szDataPath, 1).Read(0, code));
  EXPECT_EQ(ReadBytes(sealed), EncryptedLayer(text, 4));
}

TEST_F(EncryptedStores, AHostsLayerObjectChangesTheFilesOnlyWhileNoStoreCan) {
  const auto expectLocked = [] {
    const auto lock =
        platform::File::Open("C:\\Data\\T1\\VX1EFSU.GBL.lck", platform::Access::kReadWrite);
    EXPECT_TRUE(lock && lock->TryLock({0, 1}).error() == platform::Error::kLockViolation);
  };
  const ScopedFault changes({.calls = kRenames | kRemovals,
                             .path = "EFSU",
                             .times = kAlways,
                             .effect = Effect::kNone,
                             .before = expectLocked});
  CVXEfileGblINIFile layer;
  layer.Authorize(CVXINIFile::kMayEncipher);
  EXPECT_TRUE(layer.Create() && layer.Commit() && layer.ResetContent() && layer.Commit());
  EXPECT_EQ(changes.hits(), 7);
}

TEST_F(EncryptedStores, AReadDoesNotFailBecauseTheLayerIsBeingEnciphered) {
  using namespace platform;
  CEfileSetupIO efile(g_szDataPath, 1);
  const auto enciphering = File::Open("C:\\Data\\T1\\VX1EFSU.GBL", Access::kRead,
                                      Creation::kOpenExisting, Sharing::kReadOnly);
  ASSERT_TRUE(enciphering && efile.Read(0, code));
  EXPECT_EQ(efile.GetISA(), 123);
}

TEST_F(EncryptedStores, NoFailureOrDeathLosesTheLayerOrRepeatsANumber) {
  const auto draw = [] { return CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA(); };
  int last = 50000122;
  for (int step = 0; step < 14; ++step) {
    for (const Effect effect : {Effect::kFail, Effect::kKill}) {
      const int exitCode = RunInProcess([&] {
        const ScopedFault fault(
            {.calls = kStores | kRemovals, .path = "/T1/", .skip = step, .effect = effect});
        return draw() > 0 ? 1 : 0;
      });
      const int skipped = draw() - last - 1;
      EXPECT_TRUE(exitCode == kKilled ? skipped == 0 || skipped == 1 : skipped == exitCode) << step;
      last += skipped + 1;
    }
  }
}

TEST_F(EncryptedStores, EightProcessesDrawEveryNumberOnce) {
  constexpr int kProcesses = 8, kDraws = 10;
  RunInProcesses(kProcesses, [&](int process) {
    std::string drawn;
    for (int i = 0; i < kDraws; ++i) {
      GetNextFreeRL15Number(number, false);
      drawn += fmt::format("{} {} ", number, CEfileSetupIO(g_szDataPath, 1).GetAndIncrementISA());
    }
    WriteBytes(std::to_string(process), drawn);
    return 0;
  });

  std::vector<int> drawn;
  for (int process = 0; process < kProcesses; ++process) {
    const std::string numbers = ReadBytes(std::to_string(process));
    for (const auto word : platform::Split(platform::Trim(numbers), ' ')) {
      drawn.push_back(platform::LeadingNumber(word));
    }
  }
  std::ranges::sort(drawn);
  std::vector<int> expected(2 * kProcesses * kDraws);
  const auto middle = expected.begin() + kProcesses * kDraws;
  std::iota(expected.begin(), middle, 1);
  std::iota(middle, expected.end(), 50000123);
  EXPECT_EQ(drawn, expected);
}

}  // namespace
}  // namespace varnix::testkit
