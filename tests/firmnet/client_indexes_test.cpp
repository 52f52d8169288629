/*
 * Tests two index files of clients, which hold fixed-length records of 76 and of 32 bytes behind a
 * header. The tests write a file byte by byte or through the exports, call the exports, and
 * compare the resulting bytes or the records returned. A client number of 0 marks a free slot.
 * Many exports also set a busy flag, which tells a file that could not be used from a client that
 * is not there; the fixture gathers those flags in a fixed order.
 */
#include "varnix/client_indexes.h"

#include <sys/resource.h>

#include "testkit/builders/record_files.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

class ClientIndexes : public LibraryTest {
 protected:
  // The number determines the whole record, so a test can compare entire files with FilledRecords.
  static bool AddPortvane(int number) {
    return AddOrUpdatePortvaneInfo(Filled<PortfileClientInfo>(number));
  }
  static bool AddLedgrove(int number) {
    return AddOrUpdateLedgroveClientInfo(Filled<LedgroveClientInfo>(number));
  }

  // Every export that has a busy flag, for a client that would be in the files. Each must come up
  // empty.
  std::vector<bool> BusyFlags() {
    std::vector<bool> flags;
    LedgroveClientInfo client{};
    const auto note = [&](bool found) {
      // The number of flags so far is the position of the failing call.
      EXPECT_FALSE(found) << flags.size();
      // The export has run by now, since the argument of `note` is evaluated before its body, so
      // `busy` holds that call's own result.
      flags.push_back(busy);
    };
    note(ClientPortalDelete(5, busy));
    note(ClientPortalRenumber(5, 6, busy));
    note(IsUserExist(5, busy));
    note(DeleteLedgroveClient(5, busy));
    note(LedgroveClientRenumber(5, 6, busy));
    // The lists have no success value, so one that is not empty counts as found.
    note(!GetPortvaneList(busy).empty());
    note(!GetLedgroveClientInfo(busy).empty());
    note(GetLedgroveClientInfo(client, 5, busy));
    return flags;
  }

  const fs::path portvane = installation.module() / "VX1CPDB";
  const fs::path ledgrove = installation.module() / "VX1LEDGROVEDB";
  bool busy = false;
};

TEST_F(ClientIndexes, MissingFilesAreNotBusyAndTheListsCreateThem) {
  PortfileClientInfo client{};
  // Numbers of 0 and below are refused. The alternatives are joined with ||, which goes on as long
  // as each is false, so a passing test has run them all.
  EXPECT_FALSE(AddPortvane(0) || AddLedgrove(-1) || ReadPortvaneInfo(client, 5));
  EXPECT_FALSE(ClientPortalDelete(5, busy) || LedgroveClientRenumber(5, 6, busy));
  EXPECT_THAT(NamesIn(installation.module()), IsEmpty());

  EXPECT_THAT(BusyFlags(), testing::Each(false));
  EXPECT_EQ(ReadBytes(portvane), PortvaneIndexHeader());
  EXPECT_EQ(ReadBytes(ledgrove), LedgroveIndexHeader());

  // With the folder gone the lists cannot create their files. The last three calls then report
  // busy, while the five before them still take a missing file for an empty one.
  fs::remove_all(installation.module());
  EXPECT_THAT(BusyFlags(), ElementsAre(false, false, false, false, false, true, true, true));
}

TEST_F(ClientIndexes, WritersTakeTheLastFreeSlot) {
  // The four bytes at the end are less than a record. The first record appended takes their place.
  WriteBytes(portvane, PortvaneIndexHeader() + FilledRecords({5, 0, 9, 0}, 76) + "torn");
  WriteBytes(ledgrove, LedgroveIndexHeader() + FilledRecords({5, 0, 9, 0}, 32));
  // From {5, 0, 9, 0}, 7 takes the last free slot, the second 7 and the 9 update their own
  // records, 3 takes the slot that is left, and 2 is appended.
  for (const int number : {7, 7, 9, 3, 2}) EXPECT_TRUE(AddPortvane(number) && AddLedgrove(number));
  EXPECT_EQ(ReadBytes(portvane), PortvaneIndexHeader() + FilledRecords({5, 3, 9, 7, 2}, 76));
  EXPECT_EQ(ReadBytes(ledgrove), LedgroveIndexHeader() + FilledRecords({5, 3, 9, 7, 2}, 32));
}

TEST_F(ClientIndexes, PortvaneRecordsAreFoundRenumberedAndFreed) {
  // The header is 16 + 2 + 2 + 2 = 22 bytes long and says so itself. The records are found by that
  // length, and the text before it is not checked.
  WriteBytes(portvane,
             "any magic, any v" + Le16(22) + Le16(76) + "--" + FilledRecords({9, 5, 0, 3}, 76));
  PortfileClientInfo client{};
  EXPECT_TRUE(ReadPortvaneInfo(client, 5));
  EXPECT_EQ(StoredForm(client), FilledRecord(5, 76));
  // True means that the file could be read, not that the client was found. The record is cleared
  // all the same.
  EXPECT_TRUE(ReadPortvaneInfo(client, 4));
  EXPECT_EQ(StoredForm(client), FilledRecord(0, 76)) << "not the last client's";

  // Looking for 0 finds the free slot. Renumbering does not check whether the new number is taken,
  // so the file now holds {9, 9, 0, 3}.
  EXPECT_TRUE(IsUserExist(0, busy) && ClientPortalRenumber(5, 9, busy));
  EXPECT_THAT(GetPortvaneList(busy), ElementsAre(3, 9, 9));
  // Deleting frees the first match and leaves the second 9.
  EXPECT_TRUE(ClientPortalDelete(9, busy));
  EXPECT_EQ(ReadBytes(portvane).substr(22), FilledRecords({0, 9, 0, 3}, 76));
}

TEST_F(ClientIndexes, LedgroveRecordsAreFoundRenumberedAndFreed) {
  WriteBytes(ledgrove, LedgroveIndexHeader() + FilledRecords({9, 0, 4, 6}, 32));
  // The file becomes {9, 0, 3, 0}. The list leaves out the free slots and is sorted by number,
  // hence 3 before 9.
  EXPECT_TRUE(LedgroveClientRenumber(4, 3, busy) && DeleteLedgroveClient(6, busy));
  std::string listed;
  for (const auto& client : GetLedgroveClientInfo(busy)) listed += StoredForm(client);
  EXPECT_EQ(listed, FilledRecords({3, 9}, 32));

  LedgroveClientInfo client{};
  EXPECT_TRUE(GetLedgroveClientInfo(client, 9, busy));
  // Here a missing client does give false, without busy, and the record is cleared too.
  EXPECT_FALSE(GetLedgroveClientInfo(client, 4, busy) || busy);
  EXPECT_EQ(StoredForm(client), FilledRecord(0, 32));

  installation.Start({.year = 2015});
  EXPECT_FALSE(IsLedgroveEnabled());
  installation.Start({.year = 2016});
  EXPECT_TRUE(IsLedgroveEnabled());
}

TEST_F(ClientIndexes, ALockedFileIsBusyAfterASecond) {
  ASSERT_TRUE(AddPortvane(5) && AddLedgrove(5));
  const auto first = platform::File::Open(portvane.native(), platform::Access::kReadWrite);
  const auto second = platform::File::Open(ledgrove.native(), platform::Access::kReadWrite);
  ASSERT_TRUE(first->TryLock({19, 1}) && second->TryLock({0, 1}));

  // Counts the time the library would have slept, so the test need not wait for it.
  const SkippedSleeps sleeps;
  EXPECT_FALSE(AddPortvane(6));
  EXPECT_EQ(sleeps.total(), 1s);
  EXPECT_THAT(BusyFlags(), testing::Each(true));
  PortfileClientInfo client{};
  EXPECT_FALSE(ReadPortvaneInfo(client, 5));
}

TEST_F(ClientIndexes, ADamagedFileIsNeitherEmptyNorWritten) {
  // The pairs are the length of the header and of a record. Records of 0, -76 and 31 bytes cannot
  // hold a client, a header of 4 would end before these fields do, and one of 9999 would end after
  // the file.
  for (const std::string& lengths : {Le16(24) + Le16(0), Le16(24) + Le16(-76), Le16(24) + Le16(31),
                                     Le16(4) + Le16(76), Le16(9999) + Le16(76)}) {
    const std::string records = FilledRecords({5, 5}, 76);
    // The lengths stand at offset 16 in this file and at 20 in the other.
    WriteBytes(portvane, Padded("", 16) + lengths + records);
    WriteBytes(ledgrove, Padded("", 20) + lengths + records);
    EXPECT_FALSE(AddPortvane(5) || AddLedgrove(5));
    EXPECT_THAT(BusyFlags(), testing::Each(true));
    EXPECT_EQ(ReadBytes(portvane), Padded("", 16) + lengths + records);
  }
}

TEST_F(ClientIndexes, TheLoserOfARaceToCreateKeepsTheWinnersRecords) {
  // The hook runs just before a rename and lets the rename itself go ahead. Client 1 therefore
  // gets into the file after the outer call found none and before it can put its own in place.
  const ScopedFault rival(
      {.calls = kRenames, .effect = Effect::kNone, .before = [] { AddPortvane(1); }});
  EXPECT_TRUE(AddPortvane(2));
  EXPECT_EQ(ReadBytes(portvane), PortvaneIndexHeader() + FilledRecords({1, 2}, 76));
}

TEST_F(ClientIndexes, AWriteToAHugeFileNeedsLittleMemory) {
  const auto peakKilobytes = [] {
    rusage usage{};
    // The peak never falls, so the difference below is what the two calls needed beyond all
    // earlier use.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
  };
  ASSERT_TRUE(AddPortvane(1));
  // Extends the file to a million records, 76 MB in all, with zeros, which read as free slots.
  // Loading it whole would far exceed the 8 MB allowed.
  fs::resize_file(portvane, 20 + 76 * 1'000'000);
  const long before = peakKilobytes();
  EXPECT_TRUE(AddPortvane(2) && IsUserExist(2, busy));
  EXPECT_LT(peakKilobytes() - before, 8 * 1024) << "generous, for the sanitizers' own needs";
}

}  // namespace
}  // namespace varnix::testkit
