/*
 * Collects write operations in one table, where a row tells how to prepare an installation, run
 * one write and observe what it left. Small factories carry the repeated parts: Replacing for
 * whole files, local `row` lambdas for the setup record, the security file and the client files,
 * Drawing and Editing for the number stores, and Encrypted, which wraps a finished row. Steps rely
 * on what is stored, not on objects from an earlier step, so one that needs a sign-in or an open
 * file sets it up again. WriteOperations joins the groups in a fixed order.
 */
#include "tests/reliability/write_operations.h"

#include <fmt/format.h>

#include "platform/file_replacement.h"
#include "testkit/event_files.h"
#include "testkit/faults.h"
#include "testkit/master_dictionary.h"
#include "testkit/portal_setup.h"
#include "testkit/record_files.h"
#include "testkit/registry.h"
#include "testkit/screen.h"
#include "testkit/setup_files.h"
#include "testkit/windowed_host.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

using Rows = std::vector<WriteOperation>;
using Site = Installation&;

// Names the `target` file of the data directory in Windows form. CopySkeleton reaches the same
// file by a path of its own, so a new name has to be changed there and in Replacing too.
constexpr const char* kTarget = "C:\\Data\\target";

// For calls that tell how they went. Rows whose call has no result to pass on give Report::kNone
// instead.
Report Said(bool succeeded) { return succeeded ? Report::kSuccess : Report::kFailure; }

// A missing file is observed as `(none)`, which sets it apart from an empty one, observed as an
// empty string.
std::string Contents(const fs::path& path) { return fs::exists(path) ? ReadBytes(path) : "(none)"; }

// An operation that gives one file, which has contents already, new ones.
WriteOperation Replacing(const char* name, std::function<Report(Site)> run) {
  // EncodeFile and DecodeFile can share this source, because 70,000 is a multiple of four: the
  // letters are also valid Base64, 17,500 groups that decode to 52,500 bytes.
  const auto prepare = [](Site site) {
    WriteBytes(site.data() / "target", "former contents");
    WriteBytes("source", std::string(70'000, 'A'));
  };
  return {name, prepare, std::move(run),
          [](Site site) { return Observations{Contents(site.data() / "target")}; }};
}

Report Download(Site site, bool (*download)()) {
  // The handler ignores what is asked and gives one reply, so both document rows work against the
  // same text. It is set before `download` runs, and the server goes away when this returns.
  LoopbackServer portal;
  UsePortal(site, portal);
  portal.OnRequest([](const HttpRequest&) { return HttpReply{200, "the whole document"}; });
  SetGVNHgmcKeldi(kLongToken);
  return Said(download());
}

Report SaveBatchLog(Site site) {
  // The order of these locals matters on the way out: the dialog is destroyed first, while the
  // clock, the host and HOME are still in place.
  const ScopedVariable home("HOME", site.root() / "User");
  screen::Start();
  const WindowedHost host;
  const FrozenClock clock(1770128100);
  CBatchProgressDlg dialog;
  dialog.Create();
  dialog.PostToLog("line");
  dialog.LogSave(kTarget);
  return Report::kNone;
}

// Btrieve's way, which a space in the path calls for.
Report CopySkeleton(Site site) {
  // The markers, the link and the skeleton have to be there before the call. The link makes `My
  // Data` another way into the data directory, so the copy ends up where Replacing's observer
  // looks.
  for (const char* marker : {"USE-BTRV", "USE-PRV"}) fs::create_directory(site.data() / marker);
  fs::create_directory_symlink(site.data(), site.root() / "My Data");
  fs::rename("source", "QRV_SKEL.FLAT");
  return Said(MakeSkeletonFile(1, "C:\\My Data\\target", "", true, nullptr));
}

// Captureless lambdas can use kTarget because it is a constant at namespace scope. The coder
// methods give 0 on success, while the other calls that report a result give true.
Rows WholeFiles() {
  return {
      Replacing("EncodeFile",
                [](Site) { return Said(Base64FileCoder().EncodeFile("source", kTarget) == 0); }),
      Replacing("DecodeFile",
                [](Site) { return Said(Base64FileCoder().DecodeFile("source", kTarget) == 0); }),
      Replacing("MakeSkeletonFile",
                [](Site) { return Said(MakeSkeletonFile(1, kTarget, "", true, nullptr)); }),
      Replacing("CopySkeletonFile", CopySkeleton),
      Replacing("CreateMetainfoData",
                [](Site) { return Said(CreateMetainfoData(kTarget, ExportMetadata{})); }),
      Replacing(
          "GetOrbelDocument",
          [](Site site) { return Download(site, [] { return GetOrbelDocument("d", kTarget); }); }),
      Replacing("GetOrbelEsignatureDocument",
                [](Site site) {
                  return Download(site, [] { return GetOrbelEsignatureDocument("d", kTarget); });
                }),
      Replacing("LogSave", SaveBatchLog),
  };
}

Rows SetupRecord() {
  // `run` and `observe` are generic, so that lambdas with captures, such as those from `bridge`
  // and `fields`, can be passed. The row keeps copies of them.
  const auto row = [](const char* name, auto run, auto observe) {
    const auto prepare = [](Site site) {
      InstallKeyMaterial(site);
      SampleDictionary().InstallIn(site);
      WriteScrambledPassword("former", g_hSetupFile);
      site.PokeSetup(2302, "Former");
      WriteBytes(site.module() / "VX1JB.INIT", LayerText("[Firm]\nName=User\n"));
    };
    return WriteOperation{name, prepare, [=](Site) { return Said(run()); }, observe, "SETUP.DAT"};
  };
  const auto fields = [](std::vector<int> offsets) {
    // Gives one string per offset in the order listed, so BlockedKeywords is observed as two
    // strings and Canaries as three.
    return [=](Site site) {
      Observations seen;
      for (const int offset : offsets) seen.push_back(site.PeekSetup(offset, 2));
      return seen;
    };
  };
  const auto bridge = [](int mode) {
    // `mode` is copied, since the parameter is gone by the time the row runs.
    return [=] {
      return ReadWriteMorloINI(g_hSetupFile, mode, "JB", "C:\\Data\\", 1, 2025, "Firm") == 0;
    };
  };
  // Both `data()` pointers lead into temporaries, which live until the call they are passed to has
  // returned.
  return {
      row(
          "rwSetup", [] { return rwSetup(2302, std::string("Name").data(), 4, true) == 0; },
          fields({2302})),
      row(
          "BlockedKeywords",
          [] { return ReadWriteBlockedKeywords(std::vector{1, 2}.data(), 2, true) == 1; },
          fields({7600, 7602})),
      row(
          "Canaries", [] { return InstallSetupFileCanaries() == 0; }, fields({824, 3585, 10950})),
      row(
          "ScrambledPassword", [] { return WriteScrambledPassword("new", g_hSetupFile); },
          [](Site) {
            // Starts as zeros, so that it holds a terminated string even if nothing is read into
            // it.
            char password[32] = {};
            ReadScrambledPassword(g_hSetupFile, password);
            return Observations{password};
          }),
      row("BuildSetup", bridge(kBuildSetup), fields({2302})),
      row("ApplyUserLayer", bridge(kApplyUserLayer), fields({2302})),
      row("ResetSection", bridge(kResetSection), fields({2302})),
      row("ResetSectionToCompany", bridge(kResetSectionToCompany), fields({2302})),
  };
}

// Each process signs in for itself, under a policy that encrypts all that it can.
void Encrypt(Site site) {
  // The host data holds a pointer to this object, so it has to outlive the call. Calling again
  // sets the same flags and signs in again; the security file that PrepareLayers writes has to
  // exist by then.
  static cVarnixPolicy policy;
  policy.SetEncryptVX_COMP(true);
  policy.SetEncryptVX_GBL(true);
  site.hostData().policy = &policy;
  CVXINIModule::Initialize("JB", "secret", "C:\\Data\\", 1);
}

// The possible sources of the firm's name differ: `Mine` in the record, `Acme` in the company
// layer, none in the user's layer. `Kept=1` is there to be missed if the user's layer is lost.
void PrepareLayers(Site site) {
  InstallKeyMaterial(site);
  SampleDictionary().InstallIn(site);
  WriteBytes(site.module() / "VX1SEC", SecurityFileOf({{"JB", "secret"}}));
  WriteBytes(site.module() / "VX1_COMP.INIX", EncryptedLayer(LayerText("[Firm]\nName=Acme\n"), 1));
  WriteBytes(site.module() / "VX1JB.INIT", LayerText("[Other]\nKept=1\n"));
  site.PokeSetup(2302, "Mine");
}

// The user's layer as it is stored, and the firm's name as the encrypted company layer gives it.
Observations ObserveLayers(Site site) {
  // The build comes first and refills the record, so what a run step left at 2302 is not seen
  // directly, but by way of the layers.
  Encrypt(site);
  ReadWriteMorloINI(g_hSetupFile, kBuildSetup, "JB", "C:\\Data\\", 1, 2025, nullptr);
  return {Contents(site.module() / "VX1JB.INIT"), site.PeekSetup(2302, 41)};
}

Rows Layers() {
  return {
      {"CommitSetupToINI", PrepareLayers,
       [](Site site) {
         Encrypt(site);
         return Said(CommitSetupToINI(nullptr) == 0);
       },
       ObserveLayers},
      {"CommitEncryptedLayer", PrepareLayers,
       [](Site site) {
         Encrypt(site);
         // Permission to encipher is given before the layer is opened. The edit is made in the
         // clear copy, and a failure at one link of the chain keeps the later ones from running.
         CVXCompanyINIFile company;
         company.Authorize(CVXINIFile::kMayEncipher);
         const std::string edited = LayerText("[Firm]\nName=Renamed\n");
         return Said(company.Create() && platform::WriteFile(company.GetClearFullPath(), edited) &&
                     company.Commit());
       },
       ObserveLayers},
      {"ResetEncryptedLayer", PrepareLayers,
       [](Site site) {
         Encrypt(site);
         CVXCompanyINIFile company;
         company.Authorize(CVXINIFile::kMayEncipher);
         return Said(company.ResetContent() && company.Commit());
       },
       ObserveLayers},
      {"TakeOverFormerLayer",
       [](Site site) { WriteBytes(site.module() / "VX1ADMIN.INI", LayerText("[Firm]\n")); },
       [](Site) { return Said(CVXCompanyINIFile().Create()); },
       [](Site site) { return Observations{Contents(site.module() / "VX1_COMP.INIT")}; }},
      {"RestoreBackup",
       [](Site site) {
         PrepareLayers(site);
         WriteBytes(site.module() / "VX1JB.INIT_RES", LayerText("[Firm]\nName=Backup\n"));
       },
       [](Site) {
         RestoreInitBackupSnapshotIfItExists("C:\\Data\\", 1, "JB");
         return Report::kNone;
       },
       [](Site site) {
         // The flag looks for the backup in two places. Not yet restored gives `1` through the
         // snapshot, restored gives `1` through the layer, and `0` means that the backup is in
         // neither.
         return Observations{
             Contents(site.module() / "VX1JB.INIT"),
             std::to_string(ReadBytes(site.module() / "VX1JB.INIT").find("Backup") !=
                                std::string::npos ||
                            fs::exists(site.module() / "VX1JB.INIT_RES"))};
       }},
  };
}

bool StoreAuditEvents(int events) {
  CAuditSetupIO store("C:\\Data\\", 1);
  store.SetClientEvents(events);
  return store.Write(0, events);
}

Observations ObserveStores(Site) {
  // New objects read the stores back. StoreWrite takes the string from `true 5 T12345` to `true 7
  // T12345`; a failed read turns the first word to `false`.
  int code = 0;
  CAuditSetupIO audit("C:\\Data\\", 1);
  CEfileSetupIO efile("C:\\Data\\", 1);
  const bool read = audit.Read(0, code) && efile.Read(0, code);
  return {fmt::format("{} {} {}", read, audit.GetClientEvents(), efile.GetTransNum().GetString())};
}

void PrepareStores(Site) {
  int unused = 0;
  CEfileSetupIO efile("C:\\Data\\", 1);
  efile.SetTransNum("T12345");
  efile.Write(0, unused);
  StoreAuditEvents(5);
}

// A draw is observed by the number that the next one gets.
WriteOperation Drawing(const char* name, int module, int (*draw)()) {
  // The prepare step, the run and the observer each draw once. Counting up by one from 1, they get
  // 1, 2 and 3, and a run that stored nothing leaves 2 for the observer. Because looking also
  // draws, the observer cannot be repeated with the same result.
  return {name,
          [=](Site site) {
            PrepareStores(site);
            draw();
          },
          [=](Site) { return Said(draw() > 0); },
          [=](Site) { return Observations{std::to_string(draw())}; },
          "/Data/",
          module};
}

// Drawing takes a function pointer, which rules out a lambda that captures `kDraw`; a template
// argument gets round that. The -1 keeps a failure from passing as a number.
template <int (*kDraw)(int&, bool)>
int DrawSlipNumber() {
  int number = 0;
  return kDraw(number, false) == 0 ? number : -1;
}

int DrawIsaNumber() { return CEfileSetupIO("C:\\Data\\", 1).GetAndIncrementISA(); }

// The same operation on an encrypted global layer. Unless the observer leaves only the encrypted
// file, it has seen nothing, which fails the row.
WriteOperation Encrypted(const char* name, const WriteOperation& clear) {
  // Copies of `clear` are captured, not the reference, so the row stays usable after Stores has
  // returned. Encrypt comes before the wrapped step in all three lambdas, so that the step runs
  // signed in and under the encrypting policy.
  return {name,
          [=](Site site) {
            PrepareLayers(site);
            Encrypt(site);
            clear.prepare(site);
          },
          [=](Site site) {
            Encrypt(site);
            return clear.run(site);
          },
          [=](Site site) {
            Encrypt(site);
            // The observer runs before the files are checked, so a clear file that it leaves
            // behind itself also counts against the row.
            const Observations seen = clear.observe(site);
            const bool sealed = fs::exists(site.module() / "VX1EFSU.GBLX") &&
                                !fs::exists(site.module() / "VX1EFSU.GBL");
            return sealed ? seen : Observations{};
          }};
}

// An operation on a store's file that holds `text`.
WriteOperation Editing(const char* name, const char* text, bool (*edit)()) {
  // The same file as kPath in Stores, relative to the data directory. The row stores `text` as a
  // pointer, so the string has to last as long as the row.
  static constexpr const char* kFile = "T5013/VX5013EFISA.GBL";
  return {name, [=](Site site) { WriteBytes(site.data() / kFile, text); },
          [=](Site) { return Said(edit()); },
          [](Site site) { return Observations{Contents(site.data() / kFile)}; }};
}

Rows Stores() {
  static constexpr const char* kPath = "C:\\Data\\T5013\\VX5013EFISA.GBL";
  const WriteOperation write = {"StoreWrite", PrepareStores,
                                [](Site) { return Said(StoreAuditEvents(7)); }, ObserveStores};
  const WriteOperation isa = Drawing("IsaNumber", 1, DrawIsaNumber);
  // `write` and `isa` are used plain and as the inner row of an Encrypted one, so both forms run
  // the same steps. The text in the Editing rows ends its lines with a bare `\r`.
  return {
      write,
      Encrypted("EncryptedStoreWrite", write),
      isa,
      Encrypted("EncryptedIsaNumber", isa),
      Drawing("RL15Number", 4, DrawSlipNumber<GetNextFreeRL15Number>),
      Drawing("RL16Number", 3, DrawSlipNumber<GetNextFreeRL16Number>),
      Editing("InheritEfileRange", "[SLIPS_EFILE_2024]\rRL15MinEfileNum=5\rRL15MaxEfileNum=9\r",
              [] {
                // The number drawn is not checked here: a zero code makes the report, and the
                // observer compares the file.
                int number = 0;
                return GetNextFreeRL15Number(number, true) == 0;
              }),
      Editing("ResetSlipNumber", "[SLIPS2025]\rLastRL15Num=5\r",
              [] {
                return CRL15NumberSetupIO("C:\\Data\\", 0, 2025, false, false).ResetRL15Number() ==
                       0;
              }),
      Editing("AddLine", "one\r",
              [] {
                CIniLineFileIO file;
                return file.Init(kPath, 0) && file.AddLine("two");
              }),
      Editing("RemoveLines", "one\rtwo\r",
              [] {
                CIniLineFileIO file;
                return file.Init(kPath, 0) && file.RemoveSection(0, 4);
              }),
  };
}

Rows SecurityFile() {
  const auto row = [](const char* name, bool (*change)(cSecFile&), bool required = true) {
    // Two users, so that a change to one can be checked against the other. `required` is captured
    // and decides whether the starting file asks for passwords.
    const auto prepare = [=](Site site) {
      InstallKeyMaterial(site);
      WriteBytes(site.module() / "VX1SEC",
                 SecurityFileOf({{"JB", "secret"}, {"AL", "other"}}, required));
    };
    const auto run = [=](Site) {
      // `change` is reached once the head is read and JB is loaded, so it can rely on
      // `currentUser` being JB.
      cSecFile file;
      file.Init("C:\\Data\\", 1, 0);
      return Said(file.ReadFileHead() && file.LoadUserRecord("JB", "secret", 0) == 0 &&
                  change(file));
    };
    const auto observe = [](Site) {
      // Opens the file again, so that a change left in memory and not written is not mistaken for
      // a stored one.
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
            // Copies four characters, the terminating zero among them. The two id fields are set
            // alike before the write, which turns the loaded record of JB into one for NEW.
            std::ranges::copy("NEW", file.currentUser.signIn.userId);
            std::ranges::copy("NEW", file.currentUser.profile.credentials.userId);
            return file.AddUpdateWriteCurUser();
          }),
      row("DeleteUser", [](cSecFile& file) { return file.DeleteUser("AL"); }),
      row("WriteCurUser",
          [](cSecFile& file) {
            // Alters the password of JB, whom the observer loads with `secret`, so JB's load code
            // is where the change can show.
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
  // One flag serves the four readers, which run from left to right. `listed` looks at it after its
  // reader has returned, and puts `failed` in front of the records that came back.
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
  const auto current = [](Site site) {
    WriteBytes(site.module() / "VX1ORBELDB",
               ClientFileHeader() + ClientRecord(1) + ClientRecord(2));
    WriteBytes(site.module() / "2025/VX1ORDB.P25",
               YearlyFileHeader(1) + FilledRecords({1, 2}, 1234));
    WriteBytes(site.module() / "VX1CPDB", PortvaneIndexHeader() + FilledRecords({1, 2}, 76));
    WriteBytes(site.module() / "VX1LEDGROVEDB", LedgroveIndexHeader() + FilledRecords({1, 2}, 32));
  };
  // The sizes given for the heads, 108 and 408, match those of the records that follow. The
  // Portvane and Ledgrove files are left out, as the upgrade rows do not write them.
  const auto old = [](Site site) {
    WriteBytes(site.module() / "VX1ORBELDB",
               ClientFileHeader("01.002", 108) + FilledRecords({1, 2}, 108));
    WriteBytes(site.module() / "2025/VX1ORDB.P25",
               YearlyFileHeader(1, "02.001", 408) + FilledRecords({1, 2}, 408));
  };
  // The directory is made without a record file in it, so the Create rows have to make the file
  // themselves.
  const auto none = [](Site site) { fs::create_directory(site.module() / "2025"); };
  const auto row = [](const char* name, auto prepare, bool (*run)(bool& trouble)) {
    // A row succeeds when its call returns true and leaves `trouble` false, so either sign can
    // fail it.
    const auto report = [=](Site) {
      bool trouble = false;
      return Said(run(trouble) && !trouble);
    };
    return WriteOperation{name, prepare, report, ObserveRecords};
  };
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
  // Two lambdas end in `, true` and drop the result of their call, which leaves the verdict to
  // `failed`. The Portvane record has number 3, beside the stored 1 and 2, so it is added and
  // replaces none.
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

void LogEvent(const char* memo) {
  // Starting and stopping around a single event means that no logging thread is left over between
  // the steps.
  StartEventLoggingThread();
  AddLogEvent({.Memo = memo});
  StopEventLoggingThread();
}

Rows Services() {
  return {
      {"EventLog",
       [](Site site) {
         EnableEventLog(site);
         LogEvent("first");
       },
       [](Site) {
         // The temporary string lives until LogEvent has returned, by which time the thread has
         // been stopped.
         LogEvent(std::string(64'000, 'm').c_str());  // So long that the file is finished.
         return Report::kNone;
       },
       [](Site site) {
         return Observations{Contents(site.module() / "2025/event_logs/event0.log")};
       }},
      {"FileAssociations",
       [](Site site) { AddToRegistry(site, "HKEY_CLASSES_ROOT\\.txt", "txtfile"); },
       [](Site) {
         SetFileTypeAsociation();
         return Report::kNone;
       },
       [](Site site) { return Observations{Contents(RegistryFile(site))}; }, "/User/"},
  };
}

}  // namespace

std::vector<WriteOperation> WriteOperations() {
  // The braced list builds the seven groups before the first one is copied, and their order here
  // is the order of the rows in the result.
  Rows all;
  for (const auto& rows : {WholeFiles(), SetupRecord(), Layers(), Stores(), SecurityFile(),
                           RecordFiles(), Services()}) {
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

}  // namespace varnix::testkit
