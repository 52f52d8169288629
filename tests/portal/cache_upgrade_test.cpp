#include "testkit/builders/record_files.h"
#include "tests/support/library_test.h"
#include "varnix/portal_cache.h"

namespace varnix::testkit {
namespace {

class CacheUpgrade : public LibraryTest {
 protected:
  // Each text has leftovers behind its terminator.
  static std::string OldClient(int number) {
    return Le32(number) + Padded("a\r\n\x1A\0junk"s, 25) + std::string(64, 'i') +
           std::string(15, 'h');
  }
  static std::string NewClient(int number) {
    return Padded(Le32(number) + Padded("a\r\n\x1A", 25) + std::string(64, 'i'), 168);
  }

  const fs::path clientFile = installation.module() / "VX1ORBELDB";
  const std::string oldClients =
      ClientFileHeader("01.002", 108) + OldClient(26) + OldClient(0) + OldClient(7);
  const std::string newClients = ClientFileHeader() + NewClient(26) + NewClient(7);
  bool failed = false;
};

TEST_F(CacheUpgrade, EachOldVersionIsConvertedAndKeptBeside) {
  const auto t1Record = [](int number) { return Padded(FilledRecord(number, 332), 1234); };
  const struct {
    int module;
    const char *name, *copySuffix;
    std::string before, after;
  } cases[] = {
      {1, "VX1ORBELDB", ".bak", oldClients, newClients},
      {3, "VX3ORBELDB", ".bak", ClientFileHeader("02.001") + FilledRecords({-4, 26}, 168) + "tail",
       ClientFileHeader() + FilledRecords({26, 0}, 168) + Le32(0)},
      {1, "2025/VX1ORDB.P25", "_v1.bak",
       YearlyFileHeader(1, "01.001", 408) + FilledRecords({0, 26, 3}, 408),
       YearlyFileHeader(1) + t1Record(26) + t1Record(3)},
      {1, "2025/VX1ORDB.P25", "_v2.bak", YearlyFileHeader(1, "02.001", 408) + FilledRecord(9, 408),
       YearlyFileHeader(1) + t1Record(9)},
      {2, "2025/VX2ORDB.C25", ".bak",
       YearlyFileHeader(2, "01.001", 660) + FilledRecords({0, 26}, 660),
       YearlyFileHeader(2) + FilledRecords({26, 0}, 660)},
  };
  for (const auto& [module, name, copySuffix, before, after] : cases) {
    installation.Start({.module = module});
    const fs::path file = installation.module() / name;
    WriteBytes(file, before);
    GetOrbelClientInfo(failed);
    EXPECT_FALSE(IsOrbelYearlyDataCorrupted() || failed) << name;
    EXPECT_EQ(ReadBytes(file), after) << name;
    EXPECT_EQ(ReadBytes(file.string() + copySuffix), before) << name;
    EXPECT_TRUE(fs::exists(file.string() + ".lck")) << name;
  }
}

TEST_F(CacheUpgrade, ModuleThreeHasNoYearlyUpgrade) {
  installation.Start({.module = 3});
  const std::string old = YearlyFileHeader(2, "01.001", 660) + FilledRecords({0, 1}, 660);
  WriteBytes(installation.module() / "2025/VX3ORDB.T25", old);
  EXPECT_EQ(GetOrbelYearlyDataT2(2025, failed).size(), 1U);
  EXPECT_EQ(ReadBytes(installation.module() / "2025/VX3ORDB.T25"), old);
}

TEST_F(CacheUpgrade, WithoutItsCopyNothingIsConvertedOrOverrun) {
  WriteBytes(clientFile, oldClients);
  const ScopedFault fault({.calls = kRenames, .path = ".bak"});
  EXPECT_FALSE(AddOrUpdateOrbelClientInfo(Filled<OrbelClientInfo>(26)));
  EXPECT_EQ(ReadBytes(clientFile), oldClients);
}

TEST_F(CacheUpgrade, ADeathAtAnyStepLeavesTheOldFileOrTheNewOneWithItsCopy) {
  int step = 0;
  for (int code = kKilled; code == kKilled; ++step) {
    WriteBytes(clientFile, oldClients);
    fs::remove(clientFile.string() + ".bak");
    code = RunInProcess([&] {
      const ScopedFault death({.calls = kStores, .skip = step, .effect = Effect::kKill});
      return static_cast<int>(GetOrbelClientInfo(failed).size());
    });
    if (ReadBytes(clientFile) == oldClients && code == kKilled) continue;
    EXPECT_EQ(ReadBytes(clientFile), newClients) << step;
    EXPECT_EQ(ReadBytes(clientFile.string() + ".bak"), oldClients) << step;
  }
  EXPECT_GT(step, 6);
}

TEST_F(CacheUpgrade, AWriterNeverUsesAFileThatWasReplacedUnderIt) {
  WriteBytes(clientFile, ClientFileHeader());
  // The file gives way to another just after each of the writer's opens: the version check's, then
  // that of the access itself.
  for (const int skip : {0, 1}) {
    WriteBytes("replacement", newClients);
    const ScopedFault rival({.calls = kLocks,
                             .path = "VX1ORBELDB",
                             .skip = 1 + skip,
                             .effect = Effect::kNone,
                             .before = [&] { fs::rename("replacement", clientFile); }});
    EXPECT_TRUE(AddOrUpdateOrbelClientInfo(Filled<OrbelClientInfo>(5)));
    EXPECT_EQ(ReadBytes(clientFile), newClients + FilledRecord(5, 168));
  }
}

}  // namespace
}  // namespace varnix::testkit
