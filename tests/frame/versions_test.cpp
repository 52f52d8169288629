#include "varnix/versions.h"

#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using Versions = LibraryTest;

std::string Body(int year = 2025, char edition = 'R', const std::string& dates = "") {
  const std::string summed = Le32(-3) + Le16(4911) + Le16(year) + Le16(0) + Padded(dates, 66) +
                             edition + std::string(45, '\xF0');
  int sum = 0;
  for (const char byte : summed) sum += static_cast<signed char>(byte);
  return Le32(sum) + summed;
}

std::string PlainFile(const std::string& body = Body()) { return Le16(0) + Le16(0) + body; }

std::string ScrambledFile() {
  std::string body = Body();
  for (std::size_t i = 0; i < body.size(); ++i) {
    body[i] = static_cast<char>(~(body[i] + 200 + i % 12));
  }
  return Le16(2) + Le16(7) + body;
}

constexpr const char* kKey = "[200,201,202,203,204,205,206,207,208,209,210,211]";

std::pair<int, std::string> Version(int kind, int year = 2025, bool dates = false) {
  char text[256] = "untouched";
  const int number = GetVXVersion(kind, year, text, dates);
  return {number, text};
}

TEST_F(Versions, EachKindHasItsFileAndItsText) {
  WriteBytes("QRVVE", PlainFile());
  WriteBytes("VX1WVE25", PlainFile(Body(2025, 'T')));
  WriteBytes("VX3WVE05", PlainFile(Body(2024, 'B')));
  WriteBytes("VX4WVE25", PlainFile());
  EXPECT_EQ(Version(0), std::pair(3911, "39.11"s));
  EXPECT_EQ(Version(1), std::pair(4911, "39.11/Test"s));
  EXPECT_EQ(Version(3, 2005), std::pair(4911, "39.11/Beta"s));
  EXPECT_EQ(GetVXVersion(9, 2025, nullptr, true), 4911);
}

TEST_F(Versions, ADamagedFileGivesNothing) {
  const std::string sound = PlainFile();
  EXPECT_EQ(Version(1), std::pair(0, "untouched"s));
  for (const std::string& file : {sound.substr(0, 129), Le16(1) + sound.substr(2),
                                  sound.substr(0, 129) + '\xF1', PlainFile(Body(2024))}) {
    WriteBytes("VX1WVE25", file);
    EXPECT_EQ(Version(1), std::pair(0, "untouched"s));
  }
}

TEST_F(Versions, T2AddsItsDatesInTheHostsWords) {
  host.SetString(329, " (old %s, %s)");
  host.SetString(739, " (%s to %s)");
  for (const char* name : {"VX2WVE08", "VX2WVE09"}) {
    WriteBytes(name, PlainFile(Body(0, 'R', Padded("Jan%d", 6) + "Dec 31")));
  }
  WriteBytes("VX2WVE10", PlainFile(Body(0, 'R', "Jan")));
  EXPECT_EQ(Version(2, 2008, true).second, "39.11 (old Jan%d, Dec 31)");
  EXPECT_EQ(Version(2, 2009, true).second, "39.11 (Jan%d to Dec 31)");
  EXPECT_EQ(Version(2, 2009, false).second, "39.11");
  EXPECT_EQ(Version(2, 2010, true).second, "39.11");
  host.SetString(739, "%s %s %s");
  EXPECT_EQ(Version(2, 2009, true).second, "39.11");
}

TEST_F(Versions, TheKeyComesFromTheNamedSettingsFile) {
  WriteBytes("VX1WVE25", ScrambledFile());
  WriteBytes("elsewhere.json", "{\"VersionFileKey\": "s + kKey + "}");
  const ScopedVariable settings("VARNIX_SETTINGS", installation.program() / "elsewhere.json");
  EXPECT_EQ(Version(1).first, 4911);

  unsigned char bytes[] = {0x36, 0x00};
  EXPECT_EQ(UnScrambleVersion(3, bytes, bytes, 2), 0);
  EXPECT_EQ(UnScrambleVersion(7, bytes, bytes, 2), 0);
  EXPECT_THAT(bytes, ElementsAre(1, 54));
}

TEST_F(Versions, AMalformedKeyFailsAndIsLoggedByNameOnly) {
  WriteBytes("VX1WVE25", ScrambledFile());
  const std::string cases[] = {"null",
                               "\"secret\"",
                               "[1,2]",
                               "[1,2,3,4,5,6,7,8,9,10,11,256]",
                               "[1,2,3,4,5,6,7,8,9,10,11,1.5]",
                               "1e999",
                               kKey + "} {"s,
                               std::string(100'000, '[')};
  for (const std::string& json : cases) {
    installation.SetSetting("VersionFileKey", json);
    EXPECT_EQ(Version(1).first, 0) << json.substr(0, 40);
  }
  EXPECT_EQ(installation.LoggedMessages(),
            std::vector(std::size(cases),
                        "The installation setting VersionFileKey is missing or malformed."s));
}

TEST_F(Versions, TheProgramYearIsTheNewestInstalled) {
  for (const char* name :
       {"VX1WVE25", "VX1WVE96", "VX2WVE97", "VX2WVE03", "VX3WVE01", "VX4WVE02"}) {
    WriteBytes(name, "");
  }
  const std::array<int, 3> cases[] = {{2030, 1, 2025}, {2024, 1, 1996}, {1995, 1, 0},
                                      {1995, 2, 1997}, {1998, 2, 0},    {2002, 2, 0},
                                      {2010, 2, 2003}, {2010, 3, 0},    {2010, 4, 2002}};
  for (const auto [year, module, found] : cases) {
    EXPECT_EQ(GetProgramYear(year, module), found) << year << " of module " << module;
  }
  EXPECT_EQ(GetProgramYear(2051, 7), 1996);
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("GetProgramYear Tx=7", "GetProgramYear Y=2051"));
}

TEST_F(Versions, OnlyTheLastFoundYearIsRemembered) {
  EXPECT_EQ(GetProgramYear(2030, 1), 0);
  WriteBytes("VX1WVE24", "");
  EXPECT_EQ(GetProgramYear(2030, 1), 2024);
  WriteBytes("VX1WVE25", "");
  EXPECT_EQ(GetProgramYear(2030, 1), 2024);
  EXPECT_EQ(GetProgramYear(2029, 1), 2025);
}

}  // namespace
}  // namespace varnix::testkit
