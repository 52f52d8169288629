#include <fcntl.h>
#include <fmt/format.h>

#include <atomic>
#include <thread>

#include "tests/support/library_test.h"
#include "varnix/diagnostics.h"
#include "varnix/setup_record.h"
#include "varnix/startup.h"

namespace varnix::testkit {
namespace {

class SetupRecord : public LibraryTest {
 protected:
  std::string Where(int offset) const {
    return fmt::format("Offset=[{}] Handle=[{}]", offset, static_cast<int>(g_hSetupFile));
  }

  SkippedSleeps sleeps;
  char field[5] = "abcd";
};

TEST_F(SetupRecord, WritesAndReadsAField) {
  EXPECT_EQ(rwSetup(100, field, 4, true), 0);
  EXPECT_EQ(installation.PeekSetup(99, 6), "\0abcd\0"s);
  EXPECT_EQ(rwSetup(102, field, 2, false), 0);
  EXPECT_STREQ(field, "cdcd");
}

TEST_F(SetupRecord, ReadAcrossTheEndSucceedsAndKeepsTheRestOfTheBuffer) {
  installation.PokeSetup(Installation::kSetupSize - 2, "yz");
  EXPECT_EQ(rwSetup(Installation::kSetupSize - 2, field, 4, false), 0);
  EXPECT_STREQ(field, "yzcd");
}

TEST_F(SetupRecord, UnusableArgumentsFailQuietlyUnlessThereIsNoFile) {
  EXPECT_EQ(rwSetup(0, field, 0, false), 1);
  EXPECT_EQ(rwSetup(0, nullptr, 4, true), 1);
  EXPECT_EQ(lSeekReadOrWrite(0, field, -1, g_hSetupFile, 0, FILE_BEGIN), 0);
  EXPECT_EQ(lSeekReadOrWrite(0, nullptr, 0, INVALID_HANDLE_VALUE, 1, FILE_BEGIN), 1);
  InitUtilityDLL(INVALID_HANDLE_VALUE, nullptr);
  EXPECT_EQ(rwSetup(0, nullptr, 0, false), 0);
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

TEST_F(SetupRecord, HandleFormFollowsTheFilePointer) {
  installation.PokeSetup(10, "0123456789");
  ASSERT_EQ(lSeekReadOrWrite(10, field, 2, g_hSetupFile, 0, FILE_BEGIN), 1);
  LogError("reads the version word");
  ASSERT_EQ(lSeekReadOrWrite(1, field, 4, g_hSetupFile, 2, FILE_CURRENT), 1);
  EXPECT_STREQ(field, "3456");
  ASSERT_EQ(lSeekReadOrWrite(-1, field, 4, g_hSetupFile, 1, FILE_END), 1);
  EXPECT_EQ(installation.PeekSetup(Installation::kSetupSize - 1, 9), "3456");
}

TEST_F(SetupRecord, RetriedStepsAreLoggedAndTheWriteStillLandsAtItsOffset) {
  const std::string before = ReadBytes(installation.setupPath());
  {
    const ScopedFault seeks({.calls = kSeeks, .path = "SETUP", .times = 2});
    const ScopedFault writes({.calls = kWrites, .path = "SETUP"});
    EXPECT_EQ(lSeekReadOrWrite(200, field, 4, g_hSetupFile, 1, FILE_BEGIN), 1);
  }
  EXPECT_EQ(ReadBytes(installation.setupPath()), std::string(before).replace(200, 4, "abcd"));
  EXPECT_THAT(
      installation.LoggedMessages(),
      ElementsAre(
          "Retries=[2] when setting file pointer in UtilOdds::lSeekReadOrWrite(). " + Where(200),
          "Retries=[1] when writing in UtilOdds::lSeekReadOrWrite(). " + Where(200)));
  EXPECT_EQ(sleeps.total(), 3s);
}

TEST_F(SetupRecord, GivesUpAfterFiveRetries) {
  {
    const ScopedFault fault({.calls = kReads | kWrites, .path = "SETUP", .times = kAlways});
    EXPECT_EQ(rwSetup(20000, field, 4, false), 1);
    EXPECT_EQ(rwSetup(8, field, 4, true), 1);
    EXPECT_EQ(rwSetup(-1, field, 4, false), 1);
  }
  const auto gaveUp = [&](const char* step, int offset, const char* reason) {
    return fmt::format(" Error {} in UtilOdds::lSeekReadOrWrite(). Retries [5] exceeded. {} {}",
                       step, Where(offset), reason);
  };
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("seeking past file end for a read [16384] [20000]",
                          gaveUp("reading", 20000, "The device failed to read or write."),
                          gaveUp("writing", 8, "The device failed to read or write."),
                          gaveUp("setting file pointer", -1,
                                 "The position lies before the start of the file.")));
  EXPECT_EQ(sleeps.total(), 15s);
}

TEST_F(SetupRecord, ShortWriteIsContinued) {
  const ScopedFault fault({.calls = kWrites, .times = kAlways, .effect = Effect::kShort});
  EXPECT_EQ(rwSetup(100, field, 4, true), 0);
  EXPECT_EQ(installation.PeekSetup(100, 4), "abcd");
}

TEST_F(SetupRecord, AnotherThreadCannotMisdirectAWrite) {
  std::string expected = ReadBytes(installation.setupPath());
  std::atomic<bool> done = false;
  std::thread worker([&] {
    for (char byte = 0; !done;) {
      LogError("from the worker");
      rwSetup(776, &byte, 1, false);
      bool on = false;
      GetMorloInternalConfig("inilog", &on);
    }
  });
  for (int offset = 6000; offset < 14000; offset += 8) {
    rwSetup(offset, field, 4, true);
    lSeekReadOrWrite(offset + 4, field, 4, g_hSetupFile, 1, FILE_BEGIN);
    expected.replace(offset, 8, "abcdabcd");
    if (offset % 800 == 0) LogError(GetMorloInternalConfig("none", field, 0));
  }
  done = true;
  worker.join();
  EXPECT_EQ(ReadBytes(installation.setupPath()), expected);
}

TEST_F(SetupRecord, DescriptorFormTriesOnceAndWantsEveryByte) {
  WriteBytes("plain", "0123");
  const platform::File file(HANDLE{open("plain", O_RDWR)});
  const int descriptor = static_cast<int>(file.handle());
  EXPECT_EQ(lSeekReadOrWrite(2, field, 4, descriptor, 1, SEEK_SET), 1);
  EXPECT_EQ(lSeekReadOrWrite(-5, field, 4, descriptor, 0, SEEK_CUR), 1);
  EXPECT_STREQ(field, "1abc");
  EXPECT_EQ(lSeekReadOrWrite(-3, field, 4, descriptor, 0, SEEK_END), 0);
  EXPECT_EQ(lSeekReadOrWrite(-1, field, 4, descriptor, 0, SEEK_SET), 0);
  const ScopedFault fault({.calls = kWrites, .path = "plain"});
  EXPECT_EQ(lSeekReadOrWrite(0, field, 4, descriptor, 1, SEEK_SET), 0);
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("lSeekReadOrWrite Attempting read()", "lSeekReadOrWrite Attempting lseek",
                          "lSeekReadOrWrite Attempting write()"));
  EXPECT_EQ(sleeps.total(), 0s);
}

TEST_F(SetupRecord, BlockedKeywordsAreAHundredLowHalves) {
  std::vector<int> keywords(150, 0x12345678);
  EXPECT_EQ(ReadWriteBlockedKeywords(keywords.data(), 150, true), 1);
  EXPECT_EQ(installation.PeekSetup(7598, 4), "\0\0\x78\x56"s);
  EXPECT_EQ(installation.PeekSetup(7798, 4), "\x78\x56\0\0"s);

  keywords.assign(2, 0x7EEE0000);
  EXPECT_EQ(ReadWriteBlockedKeywords(keywords.data(), -1, false), 1);
  EXPECT_EQ(ReadWriteBlockedKeywords(keywords.data(), 1, false), 1);
  EXPECT_THAT(keywords, ElementsAre(0x7EEE5678, 0x7EEE0000));
}

TEST_F(SetupRecord, AFailedBlockedKeywordIsReportedAndTheRestStillTried) {
  int keywords[] = {1, 2, 3};
  const ScopedFault fault({.calls = kWrites, .path = "SETUP", .skip = 1, .times = 6});
  EXPECT_EQ(ReadWriteBlockedKeywords(keywords, 3, true), 0);
  EXPECT_EQ(installation.PeekSetup(7600, 6), Le16(1) + Le16(0) + Le16(3));
}

}  // namespace
}  // namespace varnix::testkit
