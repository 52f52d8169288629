/*
 * Builds table rows for operations that replace a whole file, write a log, send mail or register
 * file types. In a row, one step prepares the installation, one does the write and gives a Report,
 * and one reads back what was left as Observations. Replacing supplies the first and last step
 * where the result is kTarget, while Download and InBatchDialog stage the server or the window.
 * The steps hand nothing on in local variables: what one leaves for the next lies in files and
 * settings.
 */
#include <fmt/format.h>

#include <set>

#include "testkit/builders/event_files.h"
#include "testkit/faults.h"
#include "testkit/peers.h"
#include "testkit/peers/journal.h"
#include "testkit/registry.h"
#include "testkit/servers/portal_setup.h"
#include "testkit/windows/screen.h"
#include "testkit/windows/windowed_host.h"
#include "tests/reliability/write_operations.h"
#include "varnix/varnix.h"

namespace varnix::testkit {
namespace {

// The same file as `site.data() / "target"`, which Replacing seeds and reads, so the two spellings
// have to change together.
constexpr const char* kTarget = "C:\\Data\\target";

// An operation that gives one file, which has contents already, new ones.
WriteOperation Replacing(const char* name, std::function<Report(Site)> run) {
  // The source suits both coders: read as Base64, its 70,000 characters are 17,500 full groups of
  // four, which decode to 52,500 bytes without padding.
  const auto prepare = [](Site site) {
    WriteBytes(site.data() / "target", "former contents");
    WriteBytes("source", std::string(70'000, 'A'));
  };
  return {name, prepare, std::move(run),
          [](Site site) { return Observations{Contents(site.data() / "target")}; }};
}

Report Download(Site site, bool (*download)()) {
  // The server is a local, so `download` has to finish before this returns.
  LoopbackServer portal;
  UsePortal(site, portal);
  portal.OnRequest([](const HttpRequest&) { return HttpReply{200, "the whole document"}; });
  SetGVNHgmcKeldi(kLongToken);
  return Said(download());
}

// A batch dialog that has logged a line, to which `finish` does the rest.
Report InBatchDialog(Site site, void (*finish)(CBatchProgressDlg&)) {
  // Locals are destroyed in reverse order, so the dialog goes before the clock, the host and the
  // HOME setting that it was created under. `finish` gives no result, hence Report::kNone.
  const ScopedVariable home("HOME", site.root() / "User");
  screen::Start();
  const WindowedHost host;
  const FrozenClock clock(1770128100);
  CBatchProgressDlg dialog;
  dialog.Create();
  dialog.PostToLog("line");
  finish(dialog);
  return Report::kNone;
}

constexpr int kHistory = 5;

fs::path HistoryFile(Site site, int number) {
  return site.program() / fmt::format("LOG/VX#BL_O{}.TXT", number);
}

std::string FormerLog(int number) { return fmt::format("log {}\r\n", number); }

// Every log that the history held but the oldest is one thing, wherever it has moved to, since a
// rotation moves each up by one. The newest is another.
Observations History(Site site) {
  // The set drops the file numbers. After one rotation files 2 to 5 hold `log 1` to `log 4`, which
  // gives `kept` four times and then the new text of file 1; `log 5` is not looked for.
  std::set<std::string> held;
  for (int number = 1; number <= kHistory; ++number)
    held.insert(Contents(HistoryFile(site, number)));
  Observations seen;
  for (int number = 1; number < kHistory; ++number) {
    seen.push_back(held.contains(FormerLog(number)) ? "kept" : "lost");
  }
  seen.push_back(Contents(HistoryFile(site, 1)));
  return seen;
}

WriteOperation BatchLogHistory() {
  return {"BatchLogHistory",
          [](Site site) {
            for (int number = 1; number <= kHistory; ++number) {
              WriteBytes(HistoryFile(site, number), FormerLog(number));
            }
          },
          [](Site site) {
            return InBatchDialog(site,
                                 [](CBatchProgressDlg& dialog) { dialog.SetCancelled(false); });
          },
          History, "VX#BL_"};
}

// Btrieve's way, which a space in the path calls for.
Report CopySkeleton(Site site) {
  for (const char* marker : {"USE-BTRV", "USE-PRV"}) fs::create_directory(site.data() / marker);
  // Through this link the path with the space leads to the data directory, so the output lands in
  // the `target` that Replacing seeded and reads. The renamed source becomes the skeleton.
  fs::create_directory_symlink(site.data(), site.root() / "My Data");
  fs::rename("source", "QRV_SKEL.FLAT");
  return Said(MakeSkeletonFile(1, "C:\\My Data\\target", "", true, nullptr));
}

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
      Replacing("LogSave",
                [](Site site) {
                  return InBatchDialog(site, [](CBatchProgressDlg& d) { d.LogSave(kTarget); });
                }),
  };
}

void LogEvent(const char* memo) {
  // The thread is stopped before this returns, so a `memo` that points into a caller's temporary,
  // as in the EventLog row, is valid while the thread runs.
  StartEventLoggingThread();
  AddLogEvent({.Memo = memo});
  StopEventLoggingThread();
}

// What went out, as the mail program read it.
WriteOperation MailBody() {
  return {
      "MailBody",
      [](Site site) {
        // A recording program stands at the mail program's path, and the observer joins its
        // journal lines into one text.
        InstallPeer("recording_program", site.program() / "qrvsmtp.exe");
        site.SetTextSetting("MailServerHost", "smtp.test");
        site.SetTextSetting("MailSenderAddress", "me@firm.test");
      },
      [](Site) { return Said(EmailByBlat("al@a.ca", "Hi", "The text", nullptr) == 1); },
      [](Site) { return Observations{fmt::format("{}", fmt::join(Journal("programs"), "\n"))}; },
      "etext"};
}

Rows Services() {
  return {
      {"EventLog",
       [](Site site) {
         EnableEventLog(site);
         LogEvent("first");
       },
       [](Site) {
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
      MailBody(),
      BatchLogHistory(),
  };
}

}  // namespace

Rows OtherOperations() { return Joined({WholeFiles(), Services()}); }

}  // namespace varnix::testkit
