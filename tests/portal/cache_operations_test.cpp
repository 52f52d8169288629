#include "testkit/builders/record_files.h"
#include "tests/support/library_test.h"
#include "varnix/portal_cache.h"

namespace varnix::testkit {
namespace {

class PortalCache : public LibraryTest {
 protected:
  fs::path ClientFile(int module = 1) const {
    return installation.module() / ("VX" + std::to_string(module) + "ORBELDB");
  }
  fs::path T1Year(int year) const {
    return installation.module() / std::to_string(year) /
           ("VX1ORDB.P" + std::to_string(year % 100));
  }
  static bool Link(int number, const char* portalId, const char* officerLink = "") {
    return AddOrUpdateOrbelClientInfo(
        RecordFrom<OrbelClientInfo>(ClientRecord(number, portalId, officerLink)));
  }

  const std::string kFree = ClientRecord(0);
  bool failed = false;
};

TEST_F(PortalCache, AWriteTakesItsOwnRecordElseTheFirstFreeSlotElseTheEnd) {
  EXPECT_FALSE(Link(0, "none"));
  EXPECT_FALSE(fs::exists(ClientFile()));

  WriteBytes(ClientFile(), ClientFileHeader() + ClientRecord(3) + kFree + ClientRecord(9) + kFree +
                               std::string(100, 't'));
  EXPECT_TRUE(Link(9, "nine", "ignored in T1") && Link(4, "four") && Link(5, "five") &&
              Link(6, "six"));
  EXPECT_EQ(ReadBytes(ClientFile()), ClientFileHeader() + ClientRecord(3) +
                                         ClientRecord(4, "four") +
                                         ClientRecord(9, "nine", "ignored in T1") +
                                         ClientRecord(5, "five") + ClientRecord(6, "six"));
}

TEST_F(PortalCache, ReadersSkipUnusedRecordsAndCreateOnlyTheClientFile) {
  failed = true;
  EXPECT_THAT(GetOrbelClientInfo(failed), IsEmpty());
  EXPECT_FALSE(failed);
  EXPECT_EQ(ReadBytes(ClientFile()), ClientFileHeader());

  WriteBytes(ClientFile(), ClientFileHeader() + ClientRecord(9, "a") + kFree + ClientRecord(-1) +
                               ClientRecord(3));
  EXPECT_THAT(GetOrbelClientInfo(failed),
              ElementsAre(testing::Field(&OrbelClientInfo::clientNumber, 9),
                          testing::Field(&OrbelClientInfo::clientNumber, 3)));
  OrbelClientInfo client{};
  EXPECT_TRUE(GetOrbelClientInfo(client, 9, failed));
  EXPECT_EQ(StoredForm(client), ClientRecord(9, "a"));
  EXPECT_FALSE(GetOrbelClientInfo(client, 4, failed) || failed);
  EXPECT_EQ(StoredForm(client), kFree);

  auto data = Filled<OrbelYearlyDataT1>(7);
  fs::create_directories(T1Year(2024).parent_path());
  EXPECT_FALSE(GetOrbelYearlyDataT1(data, 9, 2024, failed) || failed);
  EXPECT_EQ(data.clientNumber, 7);
  EXPECT_TRUE(GetOrbelYearlyDataT2(2024, failed).empty() && !failed);
  EXPECT_THAT(NamesIn(T1Year(2024).parent_path()), IsEmpty());
}

TEST_F(PortalCache, ACorporationAndItsOfficerShareANumber) {
  installation.Start({.module = 2});
  ASSERT_TRUE(Link(12, "old") && Link(12, "officer", "link") && Link(12, "corporation"));
  const OrbelClientInfoT2 pair = GetOrbelClientInfoT2(12, failed);
  EXPECT_TRUE(pair.hasCorporation && pair.hasOfficer && !failed);
  EXPECT_STREQ(pair.corporation.portalClientId, "corporation");
  EXPECT_STREQ(pair.officer.portalClientId, "officer");

  OrbelClientRenumber(12, 13, failed);
  DeleteOrbelClient(13, /*officer=*/false, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(ReadBytes(ClientFile(2)),
            ClientFileHeader() + kFree + ClientRecord(13, "officer", "link"));
  DeleteOrbelClient(13, /*officer=*/false, failed);
  EXPECT_TRUE(failed);
}

TEST_F(PortalCache, AYearlyWriteNeedsItsFolderAndLeavesTheUsersBackup) {
  installation.Start({.userId = "ABCD", .module = 4});
  EXPECT_FALSE(AddOrUpdateOrbelYearlyDataT2(Filled<OrbelYearlyDataT2>(5), 2005));
  fs::create_directory(installation.module() / "2005");
  EXPECT_TRUE(AddOrUpdateOrbelYearlyDataT2(Filled<OrbelYearlyDataT2>(5), 2005));

  const fs::path file = installation.module() / "2005/VX5013ORDB.S5";
  const fs::path backup = installation.module() / "backup/esig/2005/VX5013ORDB.S5_ABCD.bak";
  const std::string first = YearlyFileHeader(2) + FilledRecord(5, 660);
  EXPECT_EQ(ReadBytes(file), first);
  EXPECT_EQ(ReadBytes(backup), first);

  const ScopedFault fault({.calls = kWrites, .path = "backup", .effect = Effect::kTear});
  EXPECT_TRUE(AddOrUpdateOrbelYearlyDataT2(Filled<OrbelYearlyDataT2>(5, 'y'), 2005));
  EXPECT_EQ(ReadBytes(backup), first);
  OrbelYearlyDataT2 data{};
  EXPECT_TRUE(GetOrbelYearlyDataT2(data, 5, 2005, failed));
  EXPECT_EQ(StoredForm(data), FilledRecord(5, 660, 'y'));
}

TEST_F(PortalCache, AJoinGivesEachClientItsFirstYearlyRecord) {
  installation.Start({.module = 2});
  ASSERT_TRUE(Link(8, "a") && Link(2, "b") && Link(8, "c", "link"));
  EXPECT_EQ(GetOrbelClientInfoT1Ex(2024, failed).size(), 3U);
  EXPECT_FALSE(failed);

  const fs::path yearly = installation.module() / "2024/VX2ORDB.C24";
  WriteBytes(yearly,
             YearlyFileHeader(2) + FilledRecords({0, 5, 8}, 660) + FilledRecord(8, 660, 'y'));
  std::string joined;
  for (const auto& client : GetOrbelClientInfoT2Ex(2024, failed)) {
    joined += StoredForm(client.clientInfo) + StoredForm(client.yearlyData);
  }
  EXPECT_EQ(joined, ClientRecord(8, "a") + FilledRecord(8, 660) + ClientRecord(2, "b") +
                        FilledRecord(0, 660) + ClientRecord(8, "c", "link") + FilledRecord(8, 660));

  WriteBytes(yearly, "damaged");
  EXPECT_TRUE(GetOrbelClientInfoT2Ex(2024, failed).empty() && failed);
}

TEST_F(PortalCache, RenumberingWalksAllYearsAndDeletionThoseFrom2020) {
  const auto year = [](int number) {
    return YearlyFileHeader(1) + FilledRecords({1, number}, 1234);
  };
  WriteBytes(ClientFile(), ClientFileHeader() + ClientRecord(7) + ClientRecord(7));
  for (const int installed : {2016, 2020, 2024}) WriteBytes(T1Year(installed), year(7));

  OrbelClientRenumber(7, 8, failed);
  EXPECT_FALSE(failed);
  EXPECT_EQ(ReadBytes(ClientFile()), ClientFileHeader() + ClientRecord(8) + ClientRecord(7));

  WriteBytes(T1Year(2024), year(2));
  DeleteOrbelClient(8, false, failed);
  EXPECT_TRUE(failed) << "2024 lacks the client";
  EXPECT_EQ(ReadBytes(ClientFile()), ClientFileHeader() + kFree + ClientRecord(7));
  EXPECT_EQ(ReadBytes(T1Year(2020)), year(0));
  EXPECT_EQ(ReadBytes(T1Year(2016)), year(8));
  EXPECT_EQ(ReadBytes(installation.module() / "backup/esig/2020/VX1ORDB.P20_JB.bak"), year(0));
}

TEST_F(PortalCache, ARefusedFileIsLeftAsItWas) {
  const std::string records = FilledRecords({1, 2}, 168);
  for (const std::string& file :
       {""s, ClientFileHeader().substr(0, 19), "X" + ClientFileHeader().substr(1) + records,
        ClientFileHeader().replace(16, 2, Le16(24)) + records,
        ClientFileHeader("03.001", -168) + records, ClientFileHeader("03.001", 167) + records,
        ClientFileHeader("01.002", 107) + records}) {
    WriteBytes(ClientFile(), file);
    auto client = Filled<OrbelClientInfo>(1);
    EXPECT_FALSE(AddOrUpdateOrbelClientInfo(client));
    EXPECT_TRUE(!GetOrbelClientInfo(client, 1, failed) && failed && client.clientNumber == 0);
    EXPECT_TRUE(GetOrbelClientInfo(failed).empty() && failed);
    EXPECT_EQ(ReadBytes(ClientFile()), file);
  }
  EXPECT_FALSE(IsOrbelYearlyDataCorrupted());
}

TEST_F(PortalCache, TheOtherModulesYearlyFileIsNeverOverrun) {
  const std::string small =
      YearlyFileHeader(2).replace(14, 6, "09.001") + FilledRecords({1, 2}, 660);
  WriteBytes(T1Year(2025), small);
  EXPECT_FALSE(AddOrUpdateOrbelYearlyDataT1(Filled<OrbelYearlyDataT1>(1), 2025));
  EXPECT_EQ(ReadBytes(T1Year(2025)), small);
  EXPECT_FALSE(IsOrbelYearlyDataCorrupted());

  WriteBytes(T1Year(2025), YearlyFileHeader(1));
  EXPECT_TRUE(AddOrUpdateOrbelYearlyDataT2(Filled<OrbelYearlyDataT2>(1), 2025));
  EXPECT_EQ(GetOrbelYearlyDataT2(2025, failed).size(), 1U) << "a short record fills its slot";
}

TEST_F(PortalCache, ADamagedYearlyHeaderIsRememberedAfterTheRepair) {
  EXPECT_FALSE(IsOrbelYearlyDataCorrupted());
  WriteBytes(T1Year(2025), "");
  EXPECT_TRUE(IsOrbelYearlyDataCorrupted());
  WriteBytes(T1Year(2025), YearlyFileHeader(1));
  EXPECT_TRUE(IsOrbelYearlyDataCorrupted());
}

TEST_F(PortalCache, AWriteThatFailsHalfWayIsAFailureAndChangesNoRecord) {
  ASSERT_TRUE(Link(1, "former"));
  for (const int number : {1, 2}) {
    const ScopedFault fault({.calls = kWrites, .path = "ORBELDB", .effect = Effect::kTear});
    EXPECT_FALSE(AddOrUpdateOrbelClientInfo(Filled<OrbelClientInfo>(number)));
  }
  const auto clients = GetOrbelClientInfo(failed);
  ASSERT_EQ(clients.size(), 1U);
  EXPECT_EQ(StoredForm(clients[0]), ClientRecord(1, "former"));
}

TEST_F(PortalCache, EightProcessesLoseNoWriteThatSucceeded) {
  fs::create_directories(T1Year(2025).parent_path());
  // A step may be refused while the others hold the lock, and is then simply tried again.
  const auto insist = [](auto step) {
    for (int tries = 0; tries < 50; ++tries) {
      if (step()) return true;
    }
    return false;
  };
  const auto gone = [&](int number) {
    OrbelClientInfo client{};
    OrbelYearlyDataT1 data{};
    return !GetOrbelClientInfo(client, number, failed) && !failed &&
           !GetOrbelYearlyDataT1(data, number, 2025, failed) && !failed;
  };
  const auto codes = RunInProcesses(8, [&](int process) {
    for (int number = process * 4 + 1; number <= process * 4 + 4; ++number) {
      const auto move = [&] {
        number % 2 == 0 ? DeleteOrbelClient(number, false, failed)
                        : OrbelClientRenumber(number, number + 1000, failed);
        return !failed || gone(number);
      };
      if (!insist([&] { return Link(number, "id"); }) || !insist([&] {
            return AddOrUpdateOrbelYearlyDataT1(Filled<OrbelYearlyDataT1>(number), 2025);
          }) ||
          !insist(move)) {
        return 1;
      }
    }
    return 0;
  });
  ASSERT_THAT(codes, testing::Each(0));

  std::vector<int> expected;
  std::vector<int> found;
  for (int number = 1001; number <= 1032; number += 2) expected.push_back(number);
  for (const auto& client : GetOrbelClientInfoT1Ex(2025, failed))
    found.push_back(client.yearlyData.clientNumber);
  EXPECT_THAT(found, testing::UnorderedElementsAreArray(expected));
  EXPECT_EQ(GetOrbelYearlyDataT1(2025, failed).size(), expected.size());
}

}  // namespace
}  // namespace varnix::testkit
