/*
 * Checks three services of the library by their outward results: digest bytes, the text of the
 * audit log, and the years and paths that the file directory reports.
 */
#include "varnix/roveder.h"

#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using Roveder = LibraryTest;

TEST_F(Roveder, TheDigestIsShake256OfAnyLength) {
  // One byte beyond the 512 asked for, whose '#' must survive the call.
  std::string digest(513, '#');
  GenHash("", 0, digest.data(), 512);
  EXPECT_EQ(digest.substr(0, 8), "\x46\xb9\xdd\x2b\x0b\xa8\x8d\x13");
  EXPECT_EQ(digest.back(), '#');
  GenHash("abc", 3, digest.data(), 8);
  EXPECT_EQ(digest.substr(0, 8), "\x48\x33\x66\x60\x13\x60\xa8\x77");
}

TEST_F(Roveder, AuditEventsAreOneLineEach) {
  const FrozenClock clock(1000);
  VXAudit_RecordSysEvent(126, 0, 0, 0, "two\nlines");
  VXAudit_RecordSysEvent(128, 1, 2, 3, nullptr);
  EXPECT_EQ(ReadBytes("VXAUDIT.LOG"), "1000\t126\t0\t0\t0\ttwo lines\r\n1000\t128\t1\t2\t3\t\r\n");
}

TEST_F(Roveder, TheFileDirectoryGoesByTheYearFolders) {
  std::int32_t first = -1;
  std::int32_t last = -1;
  g_pCVXFileDir->GetInstalledYears(&first, &last);
  EXPECT_EQ(std::pair(first, last), std::pair(0, 0));

  for (const char* name : {"2024", "2016", "backup", "20999"}) {
    fs::create_directory(installation.module() / name);
  }
  // A file named like a year must not count, so the last year stays 2024.
  WriteBytes(installation.module() / "2030", "a file");
  g_pCVXFileDir->GetInstalledYears(&first, &last);
  EXPECT_EQ(std::pair(first, last), std::pair(2016, 2024));

  char path[260];
  g_pCVXFileDir->GetClientFilePath(path, sizeof path, 12, 2024);
  EXPECT_STREQ(path, "C:\\Data\\T1\\2024\\12.DAT");
  // The path has 22 characters and needs 23 bytes with its terminator, so it must come back empty,
  // not cut short.
  g_pCVXFileDir->GetClientFilePath(path, 22, 12, 2024);
  EXPECT_STREQ(path, "");
}

}  // namespace
}  // namespace varnix::testkit
