#include "varnix/launchers.h"

#include <poll.h>
#include <unistd.h>

#include "platform/system/registry.h"
#include "testkit/peers.h"
#include "testkit/peers/journal.h"
#include "testkit/registry.h"
#include "tests/support/library_test.h"
#include "varnix/file_associations.h"

namespace varnix::testkit {
namespace {

class Launchers : public LibraryTest {
 protected:
  // The caption holds a "%s" so that a box which used it as a format, and not as plain text, would
  // show something else.
  Launchers() { host.SetString(81, "100%s Varnix"); }

  void Install(const std::string& name) { InstallPeer("recording_program", bin / name); }

  void Register(const std::string& key, std::string_view text) {
    AddToRegistry(installation, "HKEY_CLASSES_ROOT\\" + key, text);
  }

  // Starts the line and waits for it. The 999 is there to be overwritten, so a launch that never
  // sets the result cannot pass for exit code 0. Waited for or failed, the launch must hand back
  // no process handle.
  static std::uint32_t Run(const char* line, const char* folder = nullptr) {
    std::uint32_t result = 999;
    EXPECT_EQ(ConsoleSpawn(line, 1, true, &result, folder).hProcess, INVALID_HANDLE_VALUE);
    return result;
  }

  // The space in the folder name puts every path through the quoting rules. This member must stay
  // above the next one, which is initialised from it.
  fs::path bin = installation.root() / "My Tools";
  ScopedVariable path{"PATH", bin};
};

TEST_F(Launchers, CommandLinesAreSplitAsOnWindowsAndReachNoShell) {
  Install("tool.exe");
  // Each digit is the exit code of one run. The second run finds none left and ends with 0.
  const ScopedVariable codes("RECORDING_EXIT_CODES", "7");
  EXPECT_EQ(Run(R"(TOOL "a b"  c\d\ "" e\"f "g\\" "h""i" $(id);* é)"_ansi.data()), 7);
  WriteBytes(installation.data() / "here.txt", "text");
  EXPECT_EQ(Run(R"("..\my tools\tool.exe" here.txt)", "c:\\data"), 0);
  EXPECT_THAT(Journal("programs"),
              ElementsAre(R"(TOOL [a b] [c\d\] [] [e"f] [g\] [h"i] [$(id);*] [é])",
                          "tool.exe [here.txt] reading text"));
}

TEST_F(Launchers, WithoutWaitingTheCallerGetsTheHandlesAndNoZombiesPileUp) {
  Install("tool");
  std::uint32_t result = 999;
  const PROCESS_INFORMATION process = ConsoleSpawn("tool", 0, false, &result, nullptr);
  EXPECT_EQ(result, 0);
  // The process handle is a file descriptor that becomes readable when the program ends, so poll
  // can wait for it, here for at most 30 seconds.
  pollfd end = {.fd = static_cast<int>(process.hProcess), .events = POLLIN};
  ASSERT_EQ(poll(&end, 1, 30000), 1);
  EXPECT_EQ(close(end.fd) + close(static_cast<int>(process.hThread)), 0);
  Run("tool");
  // An ended child keeps its /proc entry until its parent has waited for it. That the entry is
  // gone after another launch shows that the first child was reaped, although its handles were
  // simply closed.
  EXPECT_FALSE(fs::exists(fmt::format("/proc/{}", process.dwProcessId)));
}

TEST_F(Launchers, LingeringProgramsInheritNoHandles) {
  Install("tool");
  ASSERT_EQ(dup2(STDERR_FILENO, 99), 99);
  // The plain tool inherits the descriptor. A line that names notepad.exe or calc.exe, in whatever
  // case, counts as one that may outlive the caller and gets none.
  for (const char* line : {"tool", "tool Notepad.exe", "tool calc.EXE"}) Run(line);
  EXPECT_THAT(Journal("programs"),
              ElementsAre("tool with descriptor 99", "tool [Notepad.exe]", "tool [calc.EXE]"));
}

TEST_F(Launchers, AFailedStartIsShownInTheSystemsWords) {
  Install("tool");
  // An executable text without an interpreter line. The C library's execvp would pass such a file
  // to a shell, whereas the launch must report 193, the Windows code for a bad program format.
  WriteBytes(bin / "script", "touch ran");
  fs::permissions(bin / "script", fs::perms::owner_all);
  EXPECT_EQ(Run("missing"), 2);
  EXPECT_EQ(Run("script"), 193);
  EXPECT_EQ(Run("tool", "C:\\Nowhere"), 267);
  EXPECT_EQ(Run(nullptr), 87);
  EXPECT_FALSE(OpenFileInAssociatedApp("missing.txt", 0, SW_SHOWNORMAL));
  EXPECT_FALSE(OpenFileInNotepad("SETUP.DAT", 1, SW_SHOWNORMAL));
  // Four failed runs and two documents that could not be opened make six boxes, one for each
  // failure.
  ASSERT_EQ(host.boxes().size(), 6);
  const platform::MessageBox box = host.boxes().front();
  EXPECT_EQ(std::tie(box.text, box.caption, box.icon),
            std::tuple("The file was not found.", "100%s Varnix", platform::Icon::kInformation));
}

TEST_F(Launchers, ADocumentReachesItsProgramAsOneArgumentThatIsNoOption) {
  for (const char* name : {"viewer.exe", "xdg-open", "notepad.exe"}) Install(name);
  Register(".pdf", "Pdf.Document");
  Register("Pdf.Document\\shell\\open\\command", R"(C:\My Tools\viewer.exe /open %1)");
  // A hostile but legal file name: it starts like an option, holds quotes and a space that could
  // split it, and a %1 that must not be filled in a second time. The full path put in front keeps
  // the dash from coming first.
  const std::string name = R"(-x" "%1 y)";
  // The file ends in .PDF and is asked for as .pdf; the viewer must get the name as it is on disk.
  WriteBytes(name + ".PDF", "");
  WriteBytes(name + ".txt", "notes");

  EXPECT_TRUE(OpenFileInAssociatedApp((name + ".pdf").c_str(), 1, SW_SHOWNORMAL));
  // Nothing is registered for .txt here, so the document goes to xdg-open.
  EXPECT_TRUE(OpenFileInAssociatedApp((name + ".txt").c_str(), 1, SW_HIDE));
  EXPECT_TRUE(OpenFileInNotepad(("C:\\Program\\" + name + ".txt").c_str(), 2, SW_SHOWNORMAL));
  // These two are refused without a box, unlike a document that is merely missing.
  EXPECT_FALSE(OpenFileInNotepad("a.txt", 3, 1) || OpenFileInAssociatedApp(nullptr, 0, 1));
  const std::string full = installation.program() / name;
  EXPECT_THAT(AwaitJournal("programs", 3),
              ElementsAre("viewer.exe [/open] [" + full + ".PDF]",
                          "xdg-open [" + full + ".txt] reading notes",
                          "notepad.exe [" + full + ".txt] reading notes"));
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(Launchers, AnAddressGoesToTheFirstBrowserThatStarts) {
  const std::string address = R"(https://a.example/?q=" --evil "\)";
  host.SetString(374, "No browser.");
  OpenWebBrowser(address);
  EXPECT_THAT(host.boxTexts(), ElementsAre("No browser."));

  // The registered browser is not installed yet, so the address falls through to iexplore.exe.
  // Once it is installed, it comes first.
  Register("https\\shell\\open\\command", "browser \"%1\"");
  Install("iexplore.exe");
  OpenWebBrowser(address);
  // Waiting here fixes the order of the journal, since the launch itself does not wait for the
  // browser.
  AwaitJournal("programs", 1);
  Install("browser");
  OpenWebBrowser(address);
  EXPECT_THAT(AwaitJournal("programs", 2),
              ElementsAre("iexplore.exe [" + address + "]", "browser [" + address + "]"));
  EXPECT_EQ(host.boxes().size(), 1);
}

TEST_F(Launchers, SystemProgramsAreFoundUnderTheWindowsFolder) {
  for (const char* name : {"System32/control.exe", "system/a.exe", "b.exe"}) {
    Install(std::string("Win \"7\"/") + name);
  }
  {
    const ScopedVariable none("windir", std::nullopt);
    EXPECT_FALSE(RunWindowsSystemApp("b.exe", true));
    // The result is 0 here and also below, where the program does start, so only the journal tells
    // the two apart.
    EXPECT_EQ(RunControlPanelApp("none"), 0);
  }
  const ScopedVariable windows("windir", bin / "Win \"7\"");
  // A decoy of the same name in the Windows folder itself; the program in System32 must win.
  WriteBytes(bin / "Win \"7\"/CONTROL.EXE", "not the one");
  // With false the call only tells whether the program is there: b.exe is missing from the journal
  // below.
  EXPECT_TRUE(RunWindowsSystemApp("b.exe", false));
  EXPECT_FALSE(RunWindowsSystemApp("c.exe", true) || RunWindowsSystemApp(nullptr, true));
  EXPECT_TRUE(RunWindowsSysParam("a.exe", "one \"two three\"", true));
  EXPECT_EQ(RunControlPanelApp("printers"), 0);
  EXPECT_THAT(AwaitJournal("programs", 2),
              testing::UnorderedElementsAre("a.exe [one] [two three]", "CONTROL.EXE [printers]"));
}

TEST_F(Launchers, CancellingNeedsAYes) {
  host.SetString(58240, "Really?");
  host.AnswerNextBox(platform::Answer::kNo);
  host.AnswerNextBox(platform::Answer::kYes);
  EXPECT_FALSE(CancelDoubleCheck());
  EXPECT_TRUE(CancelDoubleCheck());
  EXPECT_EQ(host.boxes()[0].text, "Really?");
  EXPECT_EQ(host.boxes()[0].buttons, platform::Buttons::kYesNo);
}

TEST_F(Launchers, AnAssociationNamesItsProgram) {
  Register(".txt", "txtfile");
  Register("txtfile\\shell\\open\\command", R"(%SystemRoot%\system32\notepad.exe %1)");
  // The command sits directly under the extension, with no file type between. The slash and dot in
  // its second argument must not be mistaken for part of the program's path, so the answer is
  // "edit".
  Register(".own\\shell\\open\\command", R"("/opt/my tools/edit" --file="a/b.c" "%1")");
  Register(".orphan", "gone");
  const std::pair<const char*, std::string> cases[] = {
      {".TXT", "notepad"}, {".own", "edit"}, {".orphan", ""}, {".none", ""}, {nullptr, ""}};
  for (const auto& [extension, program] : cases) {
    // The old content shows that a failed lookup empties the buffer and does not leave it as it
    // was.
    char name[256] = "stale";
    EXPECT_EQ(GetFileAssociation(extension, name), !program.empty());
    EXPECT_EQ(name, program);
    EXPECT_EQ(IsFileAssociation(extension), !program.empty());
  }
}

TEST_F(Launchers, ReturnFilesOfEveryModuleAndYearAreRegistered) {
  // The two numbers are filled in as return and year, so .s25 is described as "T5013 return\nof
  // 2025".
  host.SetString(544, "T%d return\nof %d");
  Register(".txt", "txtfile");
  SetFileTypeAsociation();

  const std::string self = fs::read_symlink("/proc/self/exe");
  const std::string command = '"' + self + R"(" _VXK"%1")";
  // The letter picks the return and the two digits the year, from 96 for 1996 to 27 for 2027. The
  // neighbours .p95 and .t28 must stay unregistered, and the .txt entry made beforehand must
  // survive.
  const std::pair<const char*, std::optional<std::string>> cases[] = {
      {".p95", std::nullopt},
      {".p96", "Varnix1996T1.Document"},
      {".c00", "Varnix2000T2.Document"},
      {".t27", "Varnix2027T3.Document"},
      {".t28", std::nullopt},
      {".s25", "Varnix2025T5013.Document"},
      {".s25\\shell\\open\\command", command},
      {"Varnix2025T5013.Document", "T5013 return\nof 2025"},
      {"Varnix2025T5013.Document\\DefaultIcon", self + ",0"},
      {"Varnix2025T5013.Document\\shell\\open\\command", command},
      {".txt", "txtfile"},
  };
  for (const auto& [key, text] : cases) {
    EXPECT_EQ(platform::ReadRegistry(platform::ClassesKey(key)), text) << key;
  }
  char name[256];
  EXPECT_TRUE(GetFileAssociation(".p25", name));
  EXPECT_STREQ(name, "services_tests");
}

}  // namespace
}  // namespace varnix::testkit
