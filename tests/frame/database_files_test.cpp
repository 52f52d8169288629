/*
 * Checks how database and program file names are built and taken apart, and how skeleton databases
 * are created. Make calls MakeSkeletonFile and keeps its code in error, while Database gives the
 * bytes expected in a newly made file. Marker files steer the outcome: USE-BTRV changes the engine
 * number written from 4 to 2, and VX1WVE24 supplies the year in module 1 names. A failed creation
 * must leave an existing database as it was.
 */
#include "varnix/database_files.h"

#include "tests/support/library_test.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

class DatabaseFiles : public LibraryTest {
 protected:
  bool Make(const char* path, bool overwrite = false, int kind = 3) {
    return MakeSkeletonFile(kind, path, nullptr, overwrite, &error);
  }
  static std::string Database(int kind, int engine) {
    return Padded("VARNIX", 8) + Le32(kind) + Le32(engine);
  }

  // Starts at a value that no test expects, so a 0 has to come from a call.
  std::uint32_t error = 99;
};

TEST_F(DatabaseFiles, SkeletonNames) {
  // The path is built even when the call returns false: number 12 with kind 22, or kind 7, still
  // gives a name.
  const std::tuple<int, int, const char*, const char*, bool> cases[] = {
      {22, 3, "QRV_SKEL.WD3", "WD", true},
      {22, 12, "QRV_SKEL.WD12", "WD", false},
      {1, 4, "QRV_SKEL.flat", "flat", true},
      {7, 4, "QRV_SKEL.4", "", false},
      {101, 0, "QRV_SKEL.DB0", "DB", true}};
  for (const auto& [kind, number, name, suffix, known] : cases) {
    char path[24];
    char foundSuffix[5];
    EXPECT_EQ(BuildDbSkeletonSourceName(path, kind, number, foundSuffix), known) << name;
    EXPECT_STREQ(path, name);
    EXPECT_STREQ(foundSuffix, suffix);
  }
}

TEST_F(DatabaseFiles, ProgramFileNamesCarryTheInstalledYear) {
  WriteBytes("VX1WVE24", "");
  WriteBytes("VX4WVE09", "");
  // The year comes from the marker of the same module. Module 3 has none, so its name ends in 00
  // and the call returns false.
  const std::tuple<int, int, const char*, bool> cases[] = {
      {1, 1, "VX1W1_24.VXE", true}, {2, 4, "VX4W1_09.VXF", true},
      {3, 2, "VARNIX.EXE", true},   {4, 4, "VX4WFR09", true},
      {5, 1, "VX1WBI24", true},     {5, 2, "-", false},
      {14, 1, "VX1WVE24", true},    {14, 3, "VX3WVE00", false},
      {6, 1, "-", false},           {1, 5, "-", false}};
  for (const auto& [type, module, name, named] : cases) {
    // The dash shows which refusals leave the buffer alone; 13 bytes hold an 8.3 name and its
    // terminator.
    char path[13] = "-";
    EXPECT_EQ(GetFileName(type, path, module, 'E', nullptr, -1, 0), named) << name;
    EXPECT_STREQ(path, name);
  }
  EXPECT_FALSE(GetDBFileName(1, nullptr, nullptr, 1, 'E', nullptr));
}

TEST_F(DatabaseFiles, NamesTellKindAndYear) {
  constexpr int kUnset = -9;
  // Two-digit years turn at 80: C80 is 1980, but WD79 is 2079. Three digits stand as they are, so
  // VX1EI975 gives 975. kUnset marks names that tell a year but leave the kind untouched, and -1
  // means that no year was found.
  const std::tuple<const char*, int, int> cases[] = {
      {"smith.p25", kUnset, 2025}, {"ACME.C80", kUnset, 1980},    {"VX5013DB", 1, -1},
      {"vx1ei97", 41, 1997},       {"VX1EI975", kUnset, 975},     {"VX2LET.24", kUnset, 2024},
      {"VX&WD", 23, -1},           {"VX3&DB", 101, -1},           {"VX3&WD79", 22, 2079},
      {"VX2&DB_24", 3, 2024},      {"VX2&EM05", 21, 2005},        {"VX2&EI_10", 141, 2010},
      {"VX&EI_99", 41, 1999},      {"C:\\T2\\VX&EA_03", 44, 2003}};
  for (const auto& [name, expectedKind, expectedYear] : cases) {
    int kind = kUnset;
    int year = 0;
    EXPECT_TRUE(IdentifyDbFile(name, &kind, &year)) << name;
    EXPECT_EQ(std::pair(kind, year), std::pair(expectedKind, expectedYear)) << name;
  }
  for (const char* name : {"README.TXT", "A.P2", "VX6DB", "VX3&EF_20", "VX&DB24", "VX", ""}) {
    int kind = kUnset;
    int year = 0;
    EXPECT_FALSE(IdentifyDbFile(name, &kind, &year)) << name;
    // A refused name leaves the kind alone but still sets the year to -1.
    EXPECT_EQ(std::pair(kind, year), std::pair(kUnset, -1)) << name;
  }
}

TEST_F(DatabaseFiles, AnExistingDatabaseGivesWayOnlyToAWholeNewOne) {
  const fs::path target = installation.module() / "VX1DB";
  WriteBytes(target, "clients");
  fs::permissions(target, fs::perms::owner_read);
  EXPECT_FALSE(Make("C:\\Data\\T1\\VX1DB"));
  EXPECT_EQ(error, 40001002U);
  {
    // Writes fail only within this block, so the attempt after it can replace the file, even
    // though that is read-only.
    const ScopedFault fault({.calls = kWrites});
    EXPECT_FALSE(Make("C:\\Data\\T1\\VX1DB", true));
  }
  EXPECT_EQ(ReadBytes(target), "clients");
  EXPECT_TRUE(Make("C:\\Data\\T1\\VX1DB", true));
  EXPECT_EQ(error, 0U);
  EXPECT_EQ(ReadBytes(target), Database(3, 4));
}

TEST_F(DatabaseFiles, BtrieveCopiesASkeletonWhereThePathHasASpace) {
  WriteBytes(installation.data() / "USE-BTRV", "");
  WriteBytes("wbtrv32.dll", "");
  WriteBytes("QRV_SKEL.FLAT", "flat");
  EXPECT_TRUE(Make("plain"));
  EXPECT_EQ(ReadBytes("plain"), Database(3, 2));
  // The space in the path makes the call copy a skeleton instead: kind 1 takes QRV_SKEL.FLAT,
  // while kind 3 fails until QRV_SKEL.EI6 exists.
  EXPECT_TRUE(Make("with space", false, 1));
  EXPECT_FALSE(Make("with space", false, 1));
  EXPECT_FALSE(Make("with space", true));
  // A missing skeleton leaves no error number, so only the return value tells of it.
  EXPECT_EQ(error, 0U);
  EXPECT_EQ(ReadBytes("with space"), "flat");
  WriteBytes("QRV_SKEL.EI6", "other");
  EXPECT_TRUE(Make("with space", true));
  EXPECT_EQ(ReadBytes("with space"), "other");
}

TEST_F(DatabaseFiles, WithoutADataPathTheMarkersLieAboveTheTargetsFolder) {
  // With an empty data path the target must serve: C:\Data\T1\new leads to C:\Data, where the
  // markers are. No wbtrv32.dll is written here, yet with USE-PRV beside USE-BTRV the creation
  // succeeds.
  ManualInitUtilityDLL("JB", 'E', 1, false, 2025, 2025, "", nullptr);
  WriteBytes(installation.data() / "USE-BTRV", "");
  WriteBytes(installation.data() / "USE-PRV", "");
  EXPECT_TRUE(Make("C:\\Data\\T1\\new"));
  EXPECT_EQ(ReadBytes(installation.module() / "new"), Database(3, 2));
}

TEST_F(DatabaseFiles, MissingBtrieveEndsTheProcessAfterTellingWhomToCall) {
  installation.Start({.language = 'F'});
  installation.SetTextSetting("SupportTelephone", "555-0100");
  WriteBytes(installation.data() / "USE-BTRV", "");
  // EXPECT_EXIT runs this in a child process, so neither the exit nor the removed DISPLAY reaches
  // the other tests. The message is matched on standard error.
  const auto makeWithoutDisplay = [&] {
    const ScopedVariable noDisplay("DISPLAY", std::nullopt);
    const CWinApp plainHost("Varnix");
    Make("new");
  };
  EXPECT_EXIT(makeWithoutDisplay(), testing::ExitedWithCode(0),
              "^ERREUR : Varnix tente de créer .*'wbtrv32.dll'.\n\n.*555-0100");
  EXPECT_FALSE(fs::exists("new"));
}

}  // namespace
}  // namespace varnix::testkit
