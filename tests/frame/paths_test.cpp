#include "varnix/paths.h"

#include "tests/support/library_test.h"
#include "varnix/platform/drives.h"

namespace varnix::testkit {
namespace {

using Paths = LibraryTest;

TEST_F(Paths, EndSlashesSpareDrives) {
  const std::array<const char*, 3> cases[] = {
      {"", "", ""},
      {"C:", "C:", "C:"},
      {"C:\\", "C:\\", "C:\\"},
      {"C:\\data", "C:\\data\\", "C:\\data"},
      {"C:\\data\\\\", "C:\\data\\\\", "C:\\data\\"},
  };
  for (const auto [path, added, removed] : cases) {
    EXPECT_STREQ(EndSlashPath(Padded(path, 20).data(), 1), added);
    EXPECT_STREQ(EndSlashPath(Padded(path, 20).data(), 0), removed);
  }
  EXPECT_EQ(EndSlashPath(nullptr, 1), nullptr);
}

TEST_F(Paths, DoubledSlashesCollapseExceptBeforeAServer) {
  const std::pair<CString, CString> cases[] = {
      {R"(C:\\a\\\b\c.txt)", R"(C:\a\b\c.txt)"},
      {R"(\\\\server\\share\\)", R"(\\server\share\)"},
      {R"(\a\\b)", R"(\a\b)"},
      {R"(a\\b)", R"(a\b)"},
  };
  for (auto [path, trimmed] : cases) {
    TrimSlashPath(path);
    EXPECT_EQ(path, trimmed);
  }
}

TEST_F(Paths, WritabilityGoesByTheProbeWhichLeavesNoTrace) {
  std::uint32_t error = 99;
  errno = EACCES;
  EXPECT_TRUE(CanWriteToDirectory("C:\\Data\\T1\\no such file", &error));
  EXPECT_EQ(error, 0U);
  EXPECT_THAT(NamesIn(installation.module()), IsEmpty());

  EXPECT_FALSE(CanWriteToDirectory("C:\\Data\\New\\", &error));
  EXPECT_EQ(error, 3U);
  EXPECT_FALSE(CanWriteToDirectoryEx("C:\\Data\\New\\Deeper\\", nullptr));
  EXPECT_TRUE(CanWriteToDirectoryEx("C:\\Data\\New\\", nullptr));
  EXPECT_TRUE(IsDirectoryExists("c:\\data\\new"));
  EXPECT_FALSE(IsDirectoryExists("SETUP.DAT"));
  EXPECT_FALSE(CanWriteToDirectory(nullptr, nullptr));

  const ScopedFault fault({.calls = kOpens, .path = "/vx", .error = EACCES});
  EXPECT_FALSE(CanWriteToDirectoryEx("C:\\Data\\", &error));
  EXPECT_EQ(error, 5U);
}

TEST_F(Paths, AvailabilityNamesAndLogsTheObstacle) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"C:\\Data", 0}, {"/", 0}, {"C:\\none", 2}, {"Q:\\", 15}, {"log", 15}, {"\\\\server\\x", 53}};
  for (const auto& [path, error] : cases) {
    EXPECT_EQ(CheckPathAvailability(path, true), error) << path;
  }
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("The file was not found.", "The drive was not found.",
                          "The drive was not found.", "The network path cannot be reached."));
}

TEST_F(Paths, ANetworkDriveIsReconnectedOnRequest) {
  const fs::path share = installation.root() / "share";
  platform::MapDrive('N', {share, [&](HWND owner) {
                             return owner == host.GetMainWindow() && fs::create_directory(share);
                           }});
  EXPECT_EQ(CheckPathAvailability("n:\\", false), 1201U);
  EXPECT_EQ(CheckPathAvailability("n:\\", true), 0U);
}

TEST_F(Paths, OnlyAnExistingPathHasAShortForm) {
  CString missing = "C:\\none";
  CString existing = "C:\\Data";
  CString converted = "kept";
  ConvertLongToShortFileName(&missing, &converted);
  EXPECT_EQ(converted, "kept");
  ConvertLongToShortFileName(&existing, &converted);
  EXPECT_EQ(converted, "C:\\Data");
}

TEST_F(Paths, TheLongDataPathIsAllOrNothing) {
  host.SetProfileValue("Login", "DatapathT5013_0", "D:\\Firm");
  char buffer[8];
  EXPECT_STREQ(GetLongDataPath(4, buffer, 8), "D:\\Firm");
  EXPECT_STREQ(GetLongDataPath(4, buffer, 7), "");
  EXPECT_STREQ(GetLongDataPath(1, buffer, 8), "");
}

TEST_F(Paths, TheSupportPathGainsItsSlashOnBothSides) {
  char path[260] = "C:\\sup";
  EXPECT_STREQ(SetSupportFilePath(path), "C:\\sup\\");
  EXPECT_STREQ(path, "C:\\sup\\");
  std::ranges::fill(path, 'x');
  SetSupportFilePath(path);
  SetSupportFilePath(nullptr);
  EXPECT_STREQ(GetSupportFilePath(), "C:\\sup\\");
  path[259] = '\0';
  EXPECT_EQ(SetSupportFilePath(path), std::string(259, 'x'));
}

TEST_F(Paths, FilesAreReservedByNameOrByContent) {
  WriteBytes("letter.doc", "[MORLOINI and more");
  WriteBytes("short.doc", "VXSF");
  WriteBytes("notes.doc", "varnix");
  for (const char* path : {"C:\\x\\vx2db.dat", "VX1EFSU2", "V.txt", "letter.doc", "short.doc"}) {
    EXPECT_EQ(IsReservedFile(path, false), 1) << path;
  }
  for (const char* path : {"C:\\VX1DB\\report.pdf", "D.txt", "VX4SEC", "notes.doc"}) {
    EXPECT_EQ(IsReservedFile(path, true), 0) << path;
  }
  host.SetString(469, "Reserved");
  IsReservedFile("VXSUM", true);
  ASSERT_THAT(host.boxTexts(), ElementsAre("Reserved"));
  EXPECT_EQ(host.boxes()[0].icon, platform::Icon::kError);
}

}  // namespace
}  // namespace varnix::testkit
