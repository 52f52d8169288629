#include <fmt/format.h>

#include <array>
#include <bit>

#include "platform/text.h"
#include "testkit/builders/master_dictionary.h"
#include "testkit/builders/setup_files.h"
#include "tests/support/library_test.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

using testing::Contains;
using testing::Not;

class Bridge : public LibraryTest {
 protected:
  Bridge() { installation.hostData().policy = &policy; }

  int Run(int mode, const char* tag = nullptr, int year = 2025) {
    return ReadWriteMorloINI(g_hSetupFile, mode, "JB", g_szDataPath, 1, year, tag);
  }
  int Apply(std::string_view body, int fileYear = 2025) {
    WriteBytes(user, LayerText(body, fileYear));
    return Run(kApplyUserLayer);
  }
  std::string Peek(std::size_t offset, std::size_t length) {
    return installation.PeekSetup(offset, length);
  }

  cVarnixPolicy policy;
  SkippedSleeps sleeps;
  const fs::path dictionary = SampleDictionary().InstallIn(installation);
  const fs::path company = installation.module() / "VX1_COMP.INIT";
  const fs::path user = installation.module() / "VX1JB.INIT";
};

std::string Float(float value) { return Le32(std::bit_cast<std::int32_t>(value)); }

TEST_F(Bridge, BuildsTheRecordFromDefaultsThenEncryptedCompanyThenWorkgroup) {
  SignIn(installation);
  policy.SetEncryptVX_COMP(true);
  const std::string encrypted = EncryptedLayer(LayerText("[Firm]\nName=Acme\nCopies=2\n"), 1);
  WriteBytes(installation.module() / "VX1_COMP.INIX", encrypted);
  WriteBytes(installation.module() / "VX1_WORK.INIT", LayerText("[Firm]\nCopies=3\n"));
  MasterDictionary withTempDefault = SampleDictionary();
  withTempDefault.SetDefault(8561, "a default that is longer");
  withTempDefault.InstallIn(installation);
  const ScopedVariable temp("TEMP", "c:\\Nowhere"), tmp("TMP", "c:\\User");

  ASSERT_EQ(Run(kBuildSetup), 0);
  std::string expected = SampleDictionary().defaults;
  const std::pair<int, std::string> fields[] = {{0, Le16(25)},
                                                {100, "\3"},
                                                {770, Le16(25)},
                                                {776, "\1"},
                                                {2302, "Acme"},
                                                {5042, "C:\\Data\\T1\\"},
                                                {6650, Le16(static_cast<int>(g_hSetupFile))},
                                                {8561, "C:\\User\\"}};
  for (const auto& [offset, bytes] : fields) expected.replace(offset, bytes.size(), bytes);
  EXPECT_EQ(Peek(0, expected.size()), expected);
  EXPECT_EQ(ReadBytes(installation.module() / "VX1_COMP.INIX"), encrypted);
  EXPECT_FALSE(fs::exists(company));
  EXPECT_THAT(NamesIn(installation.root() / "User"), IsEmpty());
}

TEST_F(Bridge, ConvertsEachTypeOfValue) {
  const struct {
    const char* lines;
    int offset;
    std::string field;
  } cases[] = {
      {"[session]\nLANGUAGE=x", 1062, "E"},
      {"[Session]\nLanguage=\"F\"", 1062, "F"},
      {"[Session]\nUser=ABCDEFG", 980, "ABCD\0"s},
      {"[Session]\nTaxYear=2099", 2130, Le16(2030)},
      {"[Firm] ignored\nName=\"a;b(#*)\" rest", 2302, Padded("a;b(#*)", 41)},
      {"[Firm]\nName=a;b (c)d)", 2302, Padded("ab cd)", 41)},
      {"[Firm]\n;Name=x\n#Name=y\nRate=1\nName =z", 2302, Padded("ab cd)", 41)},
      {"[Firm]\nOrbelPassword=abcdef", 104, "abcd\0"s},
      {"[Firm]\nCopies=258", 100, "\2"},
      {"[Billing]\nRate=12.5\nInvoice=-3\nDays=65541", 200, Float(12.5) + Le32(-3) + Le16(5)},
      {"[Screen]\nBlend=(7,8,50000)", 300, Le16(7) + Le16(8) + Le16(50000)},
      {"[Screen]\nColours=(257,2,3,4)", 306, "\1\2\3\0"s},
      {"[Screen]\nCorner=\"(-2)\"", 310, Le16(-2) + Le16(0)},
      {"[Screen]\nMasks=(4294967295,1)", 314, Le32(-1) + Le32(1)},
  };
  for (const auto& [lines, offset, field] : cases) {
    ASSERT_EQ(Apply(lines), 0);
    EXPECT_EQ(Peek(offset, field.size()), field) << lines;
  }
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

TEST_F(Bridge, BringsValuesIntoRangeAndLogsWhatItCannotUse) {
  ASSERT_EQ(
      Apply("[Firm]\nCopies=0\nnonsense\n  \n[Billing]\nRate=-1\nInvoice=-6\nDays=0\nDays=91\n"
            "[Screen]\nBlend=(1,101,2)\nVerify=0\nVerify=51\n[Firm\nCopies=5\n"),
      0);
  EXPECT_EQ(Peek(100, 1) + Peek(200, 10), "\1" + Float(0) + Le32(-5) + Le16(90));
  EXPECT_EQ(Peek(302, 1) + Peek(322, 3),
            "\x64"
            "50\0"s);

  const auto line = [](std::string_view start, std::string_view value, std::string_view keyword) {
    return fmt::format(
        R"(qrvini ReadWriteIni {} "{}" for keyword "{}" was read from C:\Data\T1\VX1JB.INIT file)",
        start, value, keyword);
  };
  EXPECT_THAT(
      installation.LoggedMessages(),
      ElementsAre(
          line("A below minimum keyword value <e> ", "0", "Copies"),
          R"(qrvini ReadWriteIni A line "nonsense" was read from C:\Data\T1\VX1JB.INIT file, but no "keyword=keywordvalue" was found in it)",
          line("A below minimum keyword value <c> ", "-1", "Rate"),
          line("A below minimum keyword value  <b>", "-6", "Invoice"),
          line("A below minimum keyword value <a>", "0", "Days"),
          line("An above maximum keyword value", "91", "Days"),
          "qrvini convert1 An above maximum keyword value was read from an INI file",
          line("A below minimum [1] keyword value <d> ", "0", "Verify"),
          line("An above maximum [50] keyword value", "51", "Verify"),
          R"(qrvini ReadWriteIni Missing ']' following section "Firm" read from "C:\Data\T1\VX1JB.INIT" file)"));
}

TEST_F(Bridge, ReadsTheSectionsOfThisYearAndOfAnOlderFilesOwn) {
  const struct {
    int fileYear;
    const char* tag;
    bool read;
  } cases[] = {{2025, "~2025", true},
               {2024, "~2024", true},
               {2024, "~2023", false},
               {2025, "~2024", false},
               {2026, "~2026", false}};
  for (const auto& [fileYear, tag, read] : cases) {
    installation.PokeSetup(208, Le16(1));
    ASSERT_EQ(Apply(fmt::format("[Billing{}]\nDays=7\n", tag), fileYear), 0);
    EXPECT_EQ(Peek(208, 2), Le16(read ? 7 : 1)) << fileYear << tag;
  }
  WriteBytes(user, "no tag line\r\n");
  ASSERT_EQ(Run(kApplyUserLayer), 0);
  EXPECT_EQ(Peek(0, 2) + Peek(770, 2), Le16(9999) + Le16(9999));
}

TEST_F(Bridge, SettingsSurviveInYearsThatNoTagLineCanHold) {
  SampleDictionary().InstallIn(installation, 2027);
  ASSERT_EQ(Run(kBuildSetup, nullptr, 2027), 0);
  for (const int days : {44, 45}) {
    installation.PokeSetup(208, Le16(days));
    ASSERT_EQ(Run(kWriteUserLayer, nullptr, 2027), 0);
  }
  EXPECT_EQ(ReadBytes(user), LayerText("\n[Billing~2027]\nDays=45\n", 2000));
  installation.PokeSetup(208, Le16(1));
  ASSERT_EQ(Run(kApplyUserLayer, nullptr, 2027), 0);
  EXPECT_EQ(Peek(208, 2), Le16(45));
}

TEST_F(Bridge, ThePolicyInForceLocksSectionsAndFields) {
  policy.ReplacePreferenceBits(0, 128 | 1);
  policy.ReplacePreferenceBits(2, ~0);
  ASSERT_EQ(Apply("[Billing]\nDays=5\n[Firm]\nName=A\nCopies=5\n"), 0);
  policy.SetUserPermission(true);
  ASSERT_EQ(Apply("[Billing]\nDays=6\n[Firm]\nName=B\nCopies=6\n"), 0);
  EXPECT_EQ(Peek(208, 1) + Peek(2302, 1) + Peek(100, 1), "\5A\6");

  policy.ReplaceFeatureBits(1, 6);
  EXPECT_TRUE(policy.GetFeatureBit(1, 3));
  EXPECT_FALSE(policy.GetFeatureBit(3));

  policy.SetDBLocation("a");
  policy.SetDomain("b");
  policy.SetSDKPwd("c");
  cVarnixPolicy copy = policy;
  EXPECT_TRUE(copy.GetPreferenceBit(128)) << "a copy has the same pair in force";
  EXPECT_THAT((std::array{copy.GetDBLocation(), copy.GetDomain(), copy.GetSDKPwd()}),
              ElementsAre("a", "b", "c"));
}

TEST_F(Bridge, WritesOnlyDifferencesUpToTheMouseAndKeepsUnknownSections) {
  WriteBytes(company, LayerText("[Firm]\nCopies=4\n"));
  ASSERT_EQ(Run(kBuildSetup), 0);
  WriteBytes(user, LayerText("lost\n[Firm]\nCopies=8\n[Other]\n;kept\n[Mics]\na=1\n[Billing~2024]"
                             "\nb=2\n[Billing~2025]\nDays=2\n",
                             2026));
  installation.PokeSetup(2302, "A;B\n[Firm]");
  installation.PokeSetup(200, Float(1.25) + Le32(-9) + Le16(31));
  installation.PokeSetup(
      300, Le16(50000) + Le16(200) + Le16(3) + "\xFF\1\2\0"s + Le16(-1) + Le16(2) + Le32(-1));
  installation.PokeSetup(330, "\1\1");

  ASSERT_EQ(CommitSetupToINI(nullptr), 0);
  EXPECT_EQ(ReadBytes(user), LayerText("[Other]\n;kept\n[Misc~1999]\na=1\n[Billing~2024]\nb=2\n"
                                       "\n[Firm]\nName=\"A;B\"\n"
                                       "\n[Billing~2025]\nRate=1.250\nInvoice=-5\nDays=31\n"
                                       "\n[Screen]\nBlend=(50000,200,3)\nColours=(255,1,2)\nCorner="
                                       "(-1,2)\nMasks=(4294967295,0)\n",
                                       2026));
  EXPECT_THAT(
      installation.LoggedMessages(),
      ElementsAre(
          "ReadWriteMorloINI writing entire setup to INIT!!",
          R"(qrvini CreateIni A below minimum keyword value <g>  "-9" for keyword "Invoice" was read from the setup file)"));
}

TEST_F(Bridge, CommitsTheListedSectionsUpToAnEmptyTagUnlessARestartIsRequired) {
  ASSERT_EQ(Run(kBuildSetup), 0);
  WriteBytes(user, LayerText("[Billing~2025]\nDays=2\n[Firm]\nCopies=8\n"));
  installation.PokeSetup(100, "\2");
  installation.PokeSetup(208, Le16(3));
  const char* tags[] = {"billing", "", "Firm", nullptr};
  const std::string expected = LayerText("[Firm]\nCopies=8\n\n[Billing~2025]\nDays=3\n");
  EXPECT_EQ(CommitSetupToINI(tags), 0);
  EXPECT_EQ(CommitSetupToINI(tags + 1), 0);
  EXPECT_EQ(ReadBytes(user), expected);

  CVXINIModule::RequireRestart();
  EXPECT_TRUE(CVXINIModule::IsRestartRequired());
  EXPECT_EQ(CommitSetupToINI(tags + 2), 1);
  EXPECT_EQ(ReadBytes(user), expected);
}

TEST_F(Bridge, SavingAgainWhatTheLayerHoldsLeavesItsBytes) {
  ASSERT_EQ(Run(kBuildSetup), 0);
  installation.PokeSetup(100, "\2");
  installation.PokeSetup(208, Le16(3));
  // An empty line before each header, as the writer puts them, and one inside a section.
  const std::string stored = LayerText(
      "\n[Other]\na=1\n\n;kept\n\n[More]\nb=2\n\n[Firm]\nCopies=2\n\n[Billing~2025]\nDays=3\n");
  WriteBytes(user, stored);
  const char* billing[] = {"Billing", nullptr};
  for (int save = 0; save < 3; ++save) {
    ASSERT_EQ(CommitSetupToINI(nullptr), 0);
    EXPECT_EQ(ReadBytes(user), stored) << save;
    ASSERT_EQ(CommitSetupToINI(billing), 0);
    EXPECT_EQ(ReadBytes(user), stored) << save;
  }
  // Saves of former releases made the file longer each time.
  WriteBytes(user, platform::ReplaceAll(stored, "\r\n[Firm]", "\r\n\r\n\r\n[Firm]"));
  ASSERT_EQ(CommitSetupToINI(nullptr), 0);
  EXPECT_EQ(ReadBytes(user), stored);
}

TEST_F(Bridge, ALegacyHeaderOnALastLineWithoutItsEndIsTaggedAtTheFirstSave) {
  ASSERT_EQ(Run(kBuildSetup), 0);
  const std::pair<std::string, std::string> layers[] = {
      {"[Misc]", LayerText("[Misc~1999]\n")},
      {LayerText("[Other]\na=1\n[Mics]"), LayerText("[Other]\na=1\n[Misc~1999]\n")}};
  for (const auto& [stored, saved] : layers) {
    WriteBytes(user, stored);
    for (int save = 0; save < 2; ++save) {
      ASSERT_EQ(CommitSetupToINI(nullptr), 0);
      EXPECT_EQ(ReadBytes(user), saved) << stored << " at save " << save;
    }
  }
}

TEST_F(Bridge, AFailedOrKilledCommitLeavesTheFormerLayerWhole) {
  ASSERT_EQ(Run(kBuildSetup), 0);
  const std::string former = LayerText("[Other]\na=1\n");
  WriteBytes(user, former);
  installation.PokeSetup(100, "\2");
  int step = 0;
  for (;; ++step) {
    const int exitCode = RunInProcess([&] {
      const ScopedFault death(
          {.calls = kStores, .path = "/T1/", .skip = step, .effect = Effect::kKill});
      return CommitSetupToINI(nullptr);
    });
    if (exitCode != kKilled) break;
    const ScopedFault fault({.calls = kStores, .path = "/T1/", .skip = step});
    EXPECT_EQ(CommitSetupToINI(nullptr), 1) << step;
    EXPECT_EQ(ReadBytes(user), former) << step;
  }
  EXPECT_GE(step, 3);
  EXPECT_EQ(ReadBytes(user), former + "\r\n[Firm]\r\nCopies=2\r\n");
}

TEST_F(Bridge, ACommitFailsWhileAnEncryptedUserLayerWouldHideIt) {
  SignIn(installation);
  WriteBytes(installation.module() / "VX1JB.INIX", EncryptedLayer(LayerText(), 3));
  {
    const ScopedFault fault({.calls = kRemovals, .path = ".INIX", .times = kAlways});
    EXPECT_EQ(CommitSetupToINI(nullptr), 1);
  }
  EXPECT_EQ(CommitSetupToINI(nullptr), 0);
}

TEST_F(Bridge, AFailedLayerFailsTheCallButTheOthersStillRun) {
  WriteBytes(installation.module() / "VX1_COMP.INIX", "damaged");
  WriteBytes(installation.module() / "VX1_WORK.INIT", LayerText("[Firm]\nCopies=3\n"));
  EXPECT_EQ(Run(kBuildSetup), 1);
  EXPECT_EQ(Peek(100, 1), "\3");
  EXPECT_EQ(Run(kWriteUserLayer), 1);
  EXPECT_EQ(ReadBytes(user), LayerText());

  const ScopedFault unreadable({.calls = kReads, .path = "VX1JB", .times = kAlways});
  EXPECT_EQ(Run(kApplyUserLayer), 1);
  EXPECT_EQ(Run(kWriteUserLayer), 1);
  EXPECT_THAT(installation.LoggedMessages(), Contains("qrvini SaveUnknown can't"));
}

TEST_F(Bridge, ProcessesThatStartTogetherAllGetTheEncryptedLayer) {
  SignIn(installation);
  policy.SetEncryptVX_COMP(true);
  WriteBytes(installation.module() / "VX1_COMP.INIX", EncryptedLayer(LayerText(), 1));
  EXPECT_THAT(RunInProcesses(4,
                             [&](int) {
                               int failures = 0;
                               for (int i = 0; i < 10; ++i) {
                                 failures += Run(kResetSectionToCompany, "Firm");
                               }
                               return failures;
                             }),
              testing::Each(0));
}

TEST_F(Bridge, ResetsOneSectionAndLeavesTheRestOfALongerRecord) {
  WriteBytes(company, LayerText("[Firm]\nCopies=7\n[Billing~2025]\nDays=500\n[Screen]\nMouse=1\n"));
  std::string expected(Installation::kSetupSize, 'x');
  installation.PokeSetup(0, expected);

  ASSERT_EQ(Run(kResetSection, "billing"), 0);
  EXPECT_EQ(ReadBytes(installation.setupPath()),
            expected.replace(200, 10, Le32(0) + Le32(0) + Le16(30)));
  ASSERT_EQ(Run(kResetSectionToCompany, "Billing"), 0);
  EXPECT_EQ(Run(kResetSectionToCompany, "Nothing"), 0);
  EXPECT_EQ(Run(3), 0);
  EXPECT_EQ(ReadBytes(installation.setupPath()), expected.replace(208, 2, Le16(90)));
  EXPECT_EQ(installation.LoggedMessages().back(),
            "qrvini main Section Search Tag not found in SectionTable");
}

TEST_F(Bridge, AnUnsoundDictionaryFailsBeforeTheRecordIsTouched) {
  const auto with = [](MasterDictionary::Keyword keyword) {
    return MasterDictionary{{{"A", {keyword}}}}.Bytes();
  };
  const std::string sound = with({"a", 'C', 11999, 1});
  const auto patched = [&](std::size_t offset, int value) {
    return std::string(sound).replace(offset, 2, Le16(value));
  };
  const std::string cases[] = {sound.substr(0, 11),
                               sound.substr(0, sound.size() - 1),
                               patched(2, -1),
                               patched(4, 99),
                               patched(8, -1),
                               patched(10, -1),
                               patched(12 + 20 + 12000 + 15, 2),
                               patched(sound.size() - 2, 0),
                               patched(sound.size() - 2, -2),
                               with({"a", 'C', -1, 1}),
                               with({"a", 'S', 11999, 2}),
                               with({"a", 'L', 0, 3}),
                               with({"a", 'B', 0, 5})};
  const std::string before = ReadBytes(installation.setupPath());
  for (const std::string& bytes : cases) {
    WriteBytes(dictionary, bytes);
    EXPECT_EQ(Run(kBuildSetup), 1) << &bytes - cases;
  }
  EXPECT_EQ(installation.LoggedMessages(),
            std::vector(std::size(cases), "qrvini main Error reading from master file."s));
  EXPECT_EQ(ReadBytes(installation.setupPath()), before);

  WriteBytes(dictionary, sound);
  EXPECT_EQ(Run(kBuildSetup), 0);
  fs::remove(dictionary);
  EXPECT_EQ(Run(kBuildSetup), 1);
  EXPECT_EQ(host.boxes().at(0).caption, "vx1w7_25.VX");
}

TEST_F(Bridge, DamagedLinesAreAppliedAndReportedWithoutTheirPasswords) {
  host.SetProfileValue("System", "ReportSetupTrouble", "1");
  for (const unsigned id : {888, 3108, 889, 891, 892}) host.SetString(id, std::to_string(id));
  const ScopedFault inItsTurn(
      {.calls = kWrites, .path = "SETUP.DAT", .effect = Effect::kNone, .before = [&] {
         EXPECT_THAT(host.boxes(), IsEmpty()) << "a box would keep every other process waiting";
       }});
  ASSERT_EQ(Apply("[Firm]\nName=a\tb\nOrbelPassword=\"s3\tc\"\nOrbelPassword s3cret\n"), 0);

  EXPECT_EQ(inItsTurn.hits(), 1);
  EXPECT_EQ(Peek(2302, 3), "a\tb");
  EXPECT_THAT(host.boxTexts(), ElementsAre("888\n\n3108\n\n889\n\n891\n\n892"));
  EXPECT_THAT(ReadBytes("VXAUDIT.LOG"), testing::MatchesRegex("[0-9]+\t128\t0\t0\t0\t\r\n"));
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("User INIT damage detected:   Name=a\tb",
                          "User INIT damage detected:   OrbelPassword", Not(HasSubstr("s3"))));
}

}  // namespace
}  // namespace varnix::testkit
