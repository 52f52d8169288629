/*
 * Builds rows for writes to the stored setup: the setup record, the INI layers that it is built
 * from, and the stores that hand out numbers. Observers read files or open new objects, so that
 * they see what was stored and not what the run step held in memory. Steps that work on an
 * encrypted layer call Encrypt first, since a sign-in counts for one process. Encrypted wraps a
 * clear row by the same rule, and SetupOperations joins the three groups.
 */
#include <fmt/format.h>

#include "platform/files/file_replacement.h"
#include "testkit/builders/master_dictionary.h"
#include "testkit/builders/setup_files.h"
#include "tests/reliability/write_operations.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

Rows SetupRecord() {
  const auto row = [](const char* name, auto run, auto observe) {
    // The record holds `Former` while the user's layer names the firm `User`, so a value taken
    // from the layer can be told from one that was left alone.
    const auto prepare = [](Site site) {
      InstallKeyMaterial(site);
      SampleDictionary().InstallIn(site);
      WriteScrambledPassword("former", g_hSetupFile);
      site.PokeSetup(2302, "Former");
      WriteBytes(site.module() / "VX1JB.INIT", LayerText("[Firm]\nName=User\n"));
    };
    return WriteOperation{name, prepare, [=](Site) { return Said(run()); }, observe, "SETUP.DAT"};
  };
  // The offsets are copied into the returned observer, which outlives this call. It gives one
  // string per offset, in the order listed, so {7600, 7602} gives two.
  const auto fields = [](std::vector<int> offsets) {
    return [=](Site site) {
      Observations seen;
      for (const int offset : offsets) seen.push_back(site.PeekSetup(offset, 2));
      return seen;
    };
  };
  // Turns a mode into a step without parameters. The four rows that use it differ in the mode
  // alone, and 0 from the call is success.
  const auto bridge = [](int mode) {
    return [=] {
      return ReadWriteMorloINI(g_hSetupFile, mode, "JB", "C:\\Data\\", 1, 2025, "Firm") == 0;
    };
  };
  // The pointers from `data()` lead into temporaries that last until the call is over. The 4 is
  // the length of `Name`, the 2 the size of the vector. Success is 0 for rwSetup and the canaries,
  // 1 for the keywords and true for the password.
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
            // Zeroed, so that a read which fills in nothing is observed as an empty string.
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
  // Static, because the host data keeps a pointer to it after this returns. Initialize signs in
  // with the user and password that PrepareLayers puts into VX1SEC.
  static cVarnixPolicy policy;
  policy.SetEncryptVX_COMP(true);
  policy.SetEncryptVX_GBL(true);
  site.hostData().policy = &policy;
  CVXINIModule::Initialize("JB", "secret", "C:\\Data\\", 1);
}

// The record says `Mine`, the encrypted company layer says `Acme`, and the user's layer names no
// firm. The name seen after a rebuild therefore tells where it came from, and `Kept=1` tells
// whether the user's layer survived.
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
  // This observer writes too: it rebuilds the record from the layers before it reads either value,
  // so the name at 2302 is seen as the layers give it.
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
         // The chain stops at the first failure: the clear copy is written once Create has
         // succeeded, and Commit is reached once the new text has been written.
         Encrypt(site);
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
         // The second value is `1` while the backup's text is in the layer or its snapshot still
         // exists, and `0` when neither holds. A snapshot deleted before its text reached the
         // layer would give `0`.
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
  // Both stores go into one string: `true 5 T12345` after PrepareStores, `true 7 T12345` after the
  // StoreWrite row. The transaction number shows whether a write of audit events disturbed the
  // other store. If the audit read fails, the efile read is skipped.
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
  // Observing uses up a number, so a second look gives another answer. If numbers rise by one from
  // 1, the prepare step takes 1, the run 2 and the observer sees 3; it sees 2 if the run stored
  // nothing.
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

// As a template argument, the drawing function yields a plain function without parameters, which
// Drawing's pointer needs. A failure code becomes -1 and so fails the `draw() > 0` test there.
template <int (*kDraw)(int&, bool)>
int DrawSlipNumber() {
  int number = 0;
  return kDraw(number, false) == 0 ? number : -1;
}

int DrawIsaNumber() { return CEfileSetupIO("C:\\Data\\", 1).GetAndIncrementISA(); }

// The same operation on an encrypted global layer. Unless the observer leaves only the encrypted
// file, it has seen nothing, which fails the row.
WriteOperation Encrypted(const char* name, const WriteOperation& clear) {
  // The lambdas hold copies of `clear`, so the row outlives the one it wraps. PrepareLayers comes
  // before the first Encrypt, whose sign-in uses the security file that it writes.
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
            const Observations seen = clear.observe(site);
            // Checked after the clear observer has run, since that may write as well, as Drawing's
            // does.
            const bool sealed = fs::exists(site.module() / "VX1EFSU.GBLX") &&
                                !fs::exists(site.module() / "VX1EFSU.GBL");
            return sealed ? seen : Observations{};
          }};
}

// An operation on a store's file that holds `text`.
WriteOperation Editing(const char* name, const char* text, bool (*edit)()) {
  // Static, so that the observer can use it without a capture. `text` is kept as a pointer and has
  // to outlive the row, which a literal does.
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
  return {
      write,
      Encrypted("EncryptedStoreWrite", write),
      isa,
      Encrypted("EncryptedIsaNumber", isa),
      Drawing("RL15Number", 4, DrawSlipNumber<GetNextFreeRL15Number>),
      Drawing("RL16Number", 3, DrawSlipNumber<GetNextFreeRL16Number>),
      Editing("InheritEfileRange", "[SLIPS_EFILE_2024]\rRL15MinEfileNum=5\rRL15MaxEfileNum=9\r",
              [] {
                // The range, 5 to 9, stands under 2024, and the flag passed is true, where
                // DrawSlipNumber passes false.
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

}  // namespace

Rows SetupOperations() { return Joined({SetupRecord(), Layers(), Stores()}); }

}  // namespace varnix::testkit
