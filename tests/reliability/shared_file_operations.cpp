/*
 * Builds rows for writes to the security file and to the client record files. In both groups a
 * local `row` lambda does the common work: it ties starting files to one change and to an observer
 * that reads the files anew. A security change is handed a file object with JB's record loaded,
 * while a record change reports trouble through a flag beside its return value.
 * SharedFileOperations joins the two groups.
 */
#include <fmt/format.h>

#include "testkit/builders/record_files.h"
#include "testkit/builders/setup_files.h"
#include "tests/reliability/write_operations.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

Rows SecurityFile() {
  // `change` is a plain function pointer, so the lambdas passed for it cannot capture.
  // RequirePasswords is the row that passes false for `required`, so that it starts from a file
  // which asks for no passwords.
  const auto row = [](const char* name, bool (*change)(cSecFile&), bool required = true) {
    const auto prepare = [=](Site site) {
      InstallKeyMaterial(site);
      WriteBytes(site.module() / "VX1SEC",
                 SecurityFileOf({{"JB", "secret"}, {"AL", "other"}}, required));
    };
    const auto run = [=](Site) {
      // The chain sets the order: the head, then JB's record, then the change, which thus finds JB
      // as the current user. LoadUserRecord gives 0 on success, and a failed load fails the row
      // without trying the change.
      cSecFile file;
      file.Init("C:\\Data\\", 1, 0);
      return Said(file.ReadFileHead() && file.LoadUserRecord("JB", "secret", 0) == 0 &&
                  change(file));
    };
    const auto observe = [](Site) {
      // A new object, so that the values come from the file. Load codes for both JB and AL are
      // included, so damage to a user that the change was not about shows as well.
      cSecFile file;
      file.Init("C:\\Data\\", 1, 0);
      file.ReadFileHead();
      return Observations{fmt::format("{} {} {} {} {}", file.header.firstText, file.GetNeedForPW(),
                                      file.LoadUserRecord("JB", "secret", 0),
                                      file.LoadUserRecord("AL", "other", 0),
                                      file.UserRecordExists("NEW"))};
    };
    return WriteOperation{name, prepare, run, observe};
  };
  return {
      row("CreateSecurityFile",
          [](cSecFile& file) {
            return file.CreateNewFile("C:\\Data\\", 1, 0, "m", "NEW", "", "", 1);
          }),
      row("AddUser",
          [](cSecFile& file) {
            // The literal is an array of four characters, so the copy brings its terminating zero
            // along. The id stands in two places and both are set; the other fields stay as loaded
            // for JB.
            std::ranges::copy("NEW", file.currentUser.signIn.userId);
            std::ranges::copy("NEW", file.currentUser.profile.credentials.userId);
            return file.AddUpdateWriteCurUser();
          }),
      row("DeleteUser", [](cSecFile& file) { return file.DeleteUser("AL"); }),
      row("WriteCurUser",
          [](cSecFile& file) {
            file.currentUser.profile.credentials.password[0] = 'S';
            return file.WriteCurUser(0, "", "");
          }),
      row("WriteIndex",
          [](cSecFile& file) { return file.ChangeIndexSize(1) && file.WriteIndex(); }),
      row("WriteFileHead",
          [](cSecFile& file) {
            file.header.firstText[0] = 'x';
            return file.WriteFileHead();
          }),
      row(
          "RequirePasswords",
          [](cSecFile& file) { return file.ChangeToPWNeeded(kMasterPassword.data()); }, false),
      row("DropPasswords",
          [](cSecFile& file) { return file.ChangeToPWNotNeeded(kMasterPassword.data()); }),
  };
}

// The records in use of each record file. A reader that fails shows as that.
Observations ObserveRecords(Site) {
  // The flag is shared by the four readers. An argument is evaluated before the body of `listed`,
  // so a reader has finished when its flag is looked at, and the braced list runs them from left
  // to right.
  bool failed = false;
  const auto listed = [&](const auto& records) {
    std::string bytes = failed ? "failed" : "";
    for (const auto& record : records) bytes += StoredForm(record);
    return bytes;
  };
  return {listed(GetOrbelClientInfo(failed)), listed(GetOrbelYearlyDataT1(2025, failed)),
          listed(GetPortvaneList(failed)), listed(GetLedgroveClientInfo(failed))};
}

Rows RecordFiles() {
  // Three starting points: `current` has records 1 and 2 in four files, `old` has the client and
  // yearly files alone, with version and size given for their heads, and `none` has the year's
  // directory but no record file.
  const auto current = [](Site site) {
    WriteBytes(site.module() / "VX1ORBELDB",
               ClientFileHeader() + ClientRecord(1) + ClientRecord(2));
    WriteBytes(site.module() / "2025/VX1ORDB.P25",
               YearlyFileHeader(1) + FilledRecords({1, 2}, 1234));
    WriteBytes(site.module() / "VX1CPDB", PortvaneIndexHeader() + FilledRecords({1, 2}, 76));
    WriteBytes(site.module() / "VX1LEDGROVEDB", LedgroveIndexHeader() + FilledRecords({1, 2}, 32));
  };
  const auto old = [](Site site) {
    WriteBytes(site.module() / "VX1ORBELDB",
               ClientFileHeader("01.002", 108) + FilledRecords({1, 2}, 108));
    WriteBytes(site.module() / "2025/VX1ORDB.P25",
               YearlyFileHeader(1, "02.001", 408) + FilledRecords({1, 2}, 408));
  };
  const auto none = [](Site site) { fs::create_directory(site.module() / "2025"); };
  const auto row = [](const char* name, auto prepare, bool (*run)(bool& trouble)) {
    const auto report = [=](Site) {
      // Both signs count: the call has to return true and leave `trouble` false.
      bool trouble = false;
      return Said(run(trouble) && !trouble);
    };
    return WriteOperation{name, prepare, report, ObserveRecords};
  };
  // Number 2 is in the `current` files, so its `y` contents replace a record there, whereas
  // Portvane's 3 is new and gets appended.
  const auto client = [](bool&) {
    return AddOrUpdateOrbelClientInfo(Filled<OrbelClientInfo>(2, 'y'));
  };
  const auto yearly = [](bool&) {
    return AddOrUpdateOrbelYearlyDataT1(Filled<OrbelYearlyDataT1>(2, 'y'), 2025);
  };
  const auto portvane = [](bool&) {
    return AddOrUpdatePortvaneInfo(Filled<PortfileClientInfo>(3));
  };
  const auto ledgrove = [](bool&) {
    return AddOrUpdateLedgroveClientInfo(Filled<LedgroveClientInfo>(2, 'y'));
  };
  // Where a call is followed by `, true`, its own result is dropped and `failed` alone decides.
  return {
      row("CreateClientFile", none, client),
      row("UpdateClient", current, client),
      row("UpgradeClientFile", old, client),
      row("CreateYearlyFile", none, yearly),
      row("UpdateYearlyData", current, yearly),
      row("UpgradeYearlyFile", old, yearly),
      row("DeleteOrbelClient", current,
          [](bool& failed) { return DeleteOrbelClient(1, false, failed), true; }),
      row("OrbelClientRenumber", current,
          [](bool& failed) { return OrbelClientRenumber(1, 70'000, failed), true; }),
      row("CreatePortvaneIndex", none, portvane),
      row("AppendToPortvaneIndex", current, portvane),
      row("ClientPortalDelete", current, [](bool& busy) { return ClientPortalDelete(1, busy); }),
      row("ClientPortalRenumber", current,
          [](bool& busy) { return ClientPortalRenumber(1, 70'000, busy); }),
      row("CreateLedgroveIndex", none, ledgrove),
      row("UpdateLedgroveIndex", current, ledgrove),
      row("DeleteLedgroveClient", current,
          [](bool& busy) { return DeleteLedgroveClient(1, busy); }),
      row("LedgroveClientRenumber", current,
          [](bool& busy) { return LedgroveClientRenumber(1, 70'000, busy); }),
  };
}

}  // namespace

Rows SharedFileOperations() { return Joined({SecurityFile(), RecordFiles()}); }

}  // namespace varnix::testkit
