/*
 * Checks the batch progress dialog as its user meets it, by clicks, keys, labels, pixel counts,
 * kept logs and printed PostScript. The fixture holds the pointer to the dialog, and closing the
 * dialog sets that pointer to null, which is how tests see it go. A batch runs from Open() through
 * progress and log calls to SetCancelled(), which ends it, and then to closing, which may leave a
 * log file. Answers to modal windows are queued with WhenShown() before the call that opens them,
 * since that call returns only after the window has gone.
 */
#include "varnix/batch_dialog.h"

#include <fmt/format.h>

#include "testkit/help.h"
#include "testkit/windows/postscript.h"
#include "tests/services/window_test.h"
#include "varnix/list_printing.h"

namespace varnix::testkit {
namespace {

constexpr unsigned kFinishMessage = 0x8123;
// Given as x, y, width and height. The banner covers 528 * 70 = 36,960 pixels, so a count above
// 30,000 of one colour means that it is the background, with room left for the text.
constexpr platform::Rect kBanner = {16, 16, 528, 70};
constexpr platform::Rect kLastButton = {421, 374, 123, 30};
constexpr platform::Colour kBackground = Rgb(192, 192, 192);  // The toolkit's grey.

class BatchDialog : public WindowTest {
 protected:
  explicit BatchDialog(char language = 'E') : WindowTest(language) {}
  // A dialog that has closed has already set the pointer to null, and deleting null does nothing.
  ~BatchDialog() override { delete dialog; }

  void Open(unsigned total = 3, int titleId = WindowedHost::kCalculationTitle) {
    dialog = new CBatchProgressDlg;
    // Lets the dialog clear the fixture's pointer when it closes; without this the destructor
    // would delete it again.
    dialog->SetBackpointer(&dialog);
    dialog->SetWindowsMessageAtFinish(kFinishMessage);
    // A failure here leaves Open() alone, and the calling test goes on.
    ASSERT_TRUE(dialog->Create());
    dialog->Init(titleId, total);
    Settle();
  }

  // Runs a whole batch of one transaction, from opening to closing, so that its log can reach the
  // history. A null `logLine` leaves the log empty.
  void RunBatch(const char* logLine, int titleId = WindowedHost::kCalculationTitle) {
    Open(1, titleId);
    if (logLine != nullptr) dialog->PostToLog(logLine);
    dialog->SetCancelled(false);
    dialog->CancelDialog();
  }

  // What the toolkit's own dialogs say.
  struct ToolkitWords {
    std::string print, printer, properties, printerProperties, psFile, save, fileName, cancel,
        replace;
  };
  static inline const ToolkitWords kEnglish = {
      .print = "Print",
      .printer = "Printer:",
      .properties = "Properties...",
      .printerProperties = "Printer Properties",
      .psFile = "Select a .ps file",
      .save = "Save As",
      .fileName = "Filename:",
      .cancel = "Cancel",
      .replace = "exists already. Do you want to replace it?"};
  static inline const ToolkitWords kFrench = {.print = "Imprimer",
                                              .printer = "Imprimante :",
                                              .properties = "Propriétés...",
                                              .printerProperties = "Propriétés de l'imprimante",
                                              .psFile = "Choisir un fichier .ps",
                                              .save = "Enregistrer sous",
                                              .fileName = "Fichier :",
                                              .cancel = "Annuler",
                                              .replace = "existe déjà. Voulez-vous le remplacer ?"};

  // Answers the print dialog, whose first choice is a file, and then names that file.
  static void PrintToFileWhenAsked(const ToolkitWords& words = kEnglish) {
    // The same word is the title of the window and the label of the button that accepts it.
    WhenShown(words.print, [&] { Click(words.print, words.print); });
    WhenShown(words.psFile, [&] { EnterName(words.psFile, "printed.ps", 0, words); });
  }

  // Types after what a file chooser offers, less its last `erase` characters.
  static void EnterName(const std::string& window, const std::string& name, int erase = 0,
                        const ToolkitWords& words = kEnglish) {
    // Clicking the label puts the focus in the field, and End moves behind the offered name, so
    // that the backspaces eat it from its end. With "Log.txt" on offer, an `erase` of 7 clears it
    // all.
    Click(window, words.fileName);
    Press(window, "End");
    Type(window, std::string(erase, '\b') + name);
    Click(window, "OK");
  }

  const std::string kTitle = "Batch calculation";
  CBatchProgressDlg* dialog = nullptr;
};

// A 16-bit counter would hold 70,000 as 4,464, so both bars and the count label must be wider than
// that.
TEST_F(BatchDialog, ShowsProgressBeyondSixteenBits) {
  Open();
  // This overload appends its text to the title, and it replaces the total of 3 that Open() gave.
  dialog->Init(WindowedHost::kCalculationTitle, " & more", 100'000);
  for (int i = 0; i < 70'000; ++i) dialog->NextBatchTransaction();
  dialog->InitAtomicProgressBar(70'000);
  dialog->AdvanceAtomicProgressBar();
  EXPECT_EQ(dialog->m_pAtomicProgress()->GetPos(), 1U);
  dialog->FillAtomicProgressBar();
  // One step past the full bar must leave it at 70,000.
  dialog->AdvanceAtomicProgressBar();
  // There are four status lines, and a number outside them, such as 9, lands on the first. The
  // text must show as it is, with its '@', '%' and '&'.
  dialog->TransactionStatusMessage("@b 100% &x", 9);
  dialog->TransactionStatusMessage("four", 4);
  EXPECT_EQ(dialog->m_pBatchProgress()->GetPos(), 70'000U);
  EXPECT_EQ(dialog->m_pAtomicProgress()->GetPos(), 70'000U);
  EXPECT_THAT(Labels(kTitle + " & more"),
              ElementsAre("Progress", "70000/100000", "@b 100% &x", "four", "Help", "Save log",
                          "Print log", "Interrupt"));
  dialog->TransactionStatusMessage("two", 2);
  dialog->TransactionStatusMessage("three", 3);
  std::vector<std::string> texts;
  for (const CStatic* control :
       {dialog->m_pStatus1(), dialog->m_pStatus2(), dialog->m_pStatus3(), dialog->m_pStatus4(),
        dialog->m_pBatchCount(), dialog->m_pBatchProg()}) {
    texts.emplace_back(control->GetWindowText());
  }
  EXPECT_THAT(texts, ElementsAre("@b 100% &x", "two", "three", "four", "70000/100000", "Progress"));
  // Drops the added title and the status texts and sets the total to 0, so the next transaction
  // reads "1/0". The 5 does not become the total.
  dialog->Reset(5);
  dialog->NextBatchTransaction();
  EXPECT_THAT(Labels(kTitle),
              ElementsAre("Progress", "1/0", "Help", "Save log", "Print log", "Interrupt"));
}

TEST_F(BatchDialog, LogLinesAreNeverMarkup) {
  Open();
  CListBox& log = *dialog->m_pListBox();
  // As markup this would paint the line's background red.
  char line[] = "@B1 %s &x";
  dialog->PostToLog(line);
  // Wider than the list, so that the horizontal extent has to grow beyond the visible width.
  dialog->PostToLog(std::string(200, 'W').c_str());
  const int extent = log.GetHorizontalExtent();
  // An empty line still counts as a line and is selected, at index 2, but must not shrink the
  // extent that the long one set.
  dialog->PostToLog("");
  Settle();
  EXPECT_EQ(log.GetText(0), line);
  EXPECT_EQ(CountPixels(kTitle, log.GetBounds(), Rgb(255, 0, 0)), 0);
  EXPECT_EQ(log.GetCurSel(), 2);
  EXPECT_GT(extent, log.GetBounds().width);
  EXPECT_EQ(log.GetHorizontalExtent(), extent);

  // Clearing must also forget the widest line, or the short "i" would keep the old extent.
  dialog->ClearLog();
  dialog->PostToLog("i");
  EXPECT_EQ(log.GetCount(), 1);
  EXPECT_LT(log.GetHorizontalExtent(), 20);
}

TEST_F(BatchDialog, TheUserInterruptsOnlyByConfirmingThenCloses) {
  // Makes message boxes appear as real windows that the test can click.
  host.showsBoxes = true;
  Open();
  WhenShown("Varnix", [] {
    EXPECT_THAT(Labels("Varnix"), ElementsAre("Interrupt the batch?", "Yes", "No"));
    Photograph("Varnix", "question");
    Click("Varnix", "No");
  });
  Click(kTitle, "Interrupt");
  Settle();
  EXPECT_FALSE(dialog->GetCancelled());

  // Return takes the default button, which has to be Yes, as the batch is interrupted afterwards.
  WhenShown("Varnix", [] { Press("Varnix", "Return"); });
  Click(kTitle, "Interrupt");
  Settle();
  ASSERT_TRUE(dialog->GetCancelled());
  EXPECT_GT(CountPixels(kTitle, kBanner, Rgb(255, 0, 0)), 30'000);
  EXPECT_GT(CountPixels(kTitle, kBanner, Rgb(255, 255, 255)), 300);
  Photograph(kTitle, "batch-interrupted");

  // The click is handled inside CheckForMessages(), so the loop pumps until the dialog has cleared
  // the pointer.
  Click(kTitle, "Close");
  while (dialog != nullptr) ASSERT_TRUE(dialog->CheckForMessages());
  EXPECT_FALSE(IsShown(kTitle));
  EXPECT_THAT(host.messages(), ElementsAre(WindowMessage{kFinishMessage}));
}

class FrenchBatchDialog : public BatchDialog {
 protected:
  FrenchBatchDialog() : BatchDialog('F') {}
};

TEST_F(FrenchBatchDialog, ANormalEndShowsTheWhiteBannerAndOnlyEscapeCloses) {
  const std::string title = "Calcul en lot";
  Open();
  dialog->NextBatchTransaction();
  dialog->TransactionStatusMessage("Client : Renée Côté"_ansi.data(), 1);
  dialog->PostToLog("Déclaration calculée — Tremblay & Fils"_ansi.data());
  Settle();
  Photograph(title, "batch-running");
  EXPECT_GT(CountPixels(title, kLastButton, Rgb(199, 0, 0)), 100) << "darker, without the pointer";
  EXPECT_EQ(CountPixels(title, kLastButton, Rgb(0, 203, 203)), 0) << "the transparent colour";

  // Passing false ends the batch normally, without the question that an interruption brings.
  // Return must then leave the dialog open, as the labels below show.
  dialog->SetCancelled(false);
  Press(title, "Return");
  Settle();
  Photograph(title, "batch-finished");
  EXPECT_THAT(Labels(title),
              ElementsAre("Client : Renée Côté", "Aide", "Enregistrer", "Imprimer", "Fermer"));
  EXPECT_GT(CountPixels(title, kBanner, Rgb(255, 255, 255)), 30'000);
  EXPECT_GT(CountPixels(title, kBanner, Rgb(0, 0, 255)), 300);
  EXPECT_GT(CountPixels(title, kLastButton, Rgb(0, 127, 0)), 50);

  Press(title, "Escape");
  Settle();
  EXPECT_EQ(dialog, nullptr);
  EXPECT_THAT(host.boxes(), IsEmpty());
}

TEST_F(FrenchBatchDialog, TheBannerKeepsItsTextsWithinIt) {
  const std::string title = "Calcul en lot";
  // Replaces the banner's hint with one too long for a single line, before Open() so that the
  // dialog finds it.
  host.SetString(
      222, std::string("Vous pouvez enregistrer le journal du traitement, l'imprimer "
                       "ou le garder parmi les journaux créés sur ce poste de travail."_ansi));
  Open();
  dialog->SetCancelled(false);
  Settle();
  Photograph(title, "batch-long-hint");
  EXPECT_GT(CountPixels(title, kBanner, Rgb(0, 0, 255)), 300);
  for (const int x : {0, kBanner.right()}) {
    // A strip 16 wide and 70 high on either side, at x = 0 and at 16 + 528 = 544. All 1,120 pixels
    // of it must still be grey.
    const platform::Rect beside = {x, kBanner.y, kBanner.x, kBanner.height};
    EXPECT_EQ(CountPixels(title, beside, kBackground), beside.width * beside.height) << x;
  }
}

TEST_F(BatchDialog, MayBeClosedWhileItsOwnQuestionIsOpen) {
  host.showsBoxes = true;
  Open();
  // The dialog is closed from within its own question, so SetCancelled() resumes after the dialog
  // has gone and must not touch it.
  WhenShown("Varnix", [&] {
    dialog->CancelDialog();
    Click("Varnix", "Yes");
  });
  dialog->SetCancelled(true);
  EXPECT_EQ(dialog, nullptr);

  Open();
  // Without the prompt there is no question to answer, and SetCancelled(true) closes the dialog by
  // itself.
  dialog->ClearTerminationPrompt();
  dialog->SetCancelled(true);
  EXPECT_EQ(dialog, nullptr);
  EXPECT_THAT(NamesIn("log"), IsEmpty());
}

TEST_F(BatchDialog, GivesTheApplicationItsIdleTimeUntilItQuits) {
  struct IdlingHost : WindowedHost {
    // Turns count from 0, so the answers are true, true and false, and the idle calls stop with
    // `turns` at 3.
    bool OnIdle(int turn) override { return (turns = turn + 1) < 3; }
    int turns = 0;
  } idling;
  Open();
  EXPECT_TRUE(dialog->CheckForMessages());
  EXPECT_EQ(idling.turns, 3);
  idling.PostQuitMessage();
  // The second call is made only if the first returned false, so this also checks that quitting
  // stays in force.
  EXPECT_FALSE(dialog->CheckForMessages() || dialog->CheckForMessages());
}

TEST_F(BatchDialog, KeepsAHistoryOfLogsForEachKindOfBatch) {
  const FrozenClock clock(1770128100);
  host.SetProfileValue("System", "BatchLogHistory", "2");
  // With room for two logs, the newest is number 1 and "first" falls out. The batch with another
  // title counts in a series of its own.
  for (const char* line : {"first", "second", "third"}) RunBatch(line);
  RunBatch("other", 1234);
  const std::string head =
      "Varnix T1 Batch calculation\r\nData path: C:\\Data\\\r\nUser: JB\r\n02/03/26 09:15:00\r\n";
  EXPECT_THAT(NamesIn("log"), ElementsAre("VX#BL_B1.TXT", "VX#BL_B2.TXT", "VX#BL_O1.TXT"));
  EXPECT_EQ(ReadBytes("log/VX#BL_B1.TXT"), head + "third\r\n");
  EXPECT_EQ(ReadBytes("log/VX#BL_B2.TXT"), head + "second\r\n");

  // Neither an empty log nor a history of 0 leaves a new file, yet number 1 is vacated while
  // number 2 remains.
  RunBatch(nullptr);
  host.SetProfileValue("System", "BatchLogHistory", "0");
  RunBatch("unkept");
  EXPECT_THAT(NamesIn("log"), ElementsAre("VX#BL_B2.TXT", "VX#BL_O1.TXT"));

  // The history stops at 99 files whatever the setting says: the log numbered 98 moves to 99, the
  // former 99 is lost, and no 100 appears.
  host.SetProfileValue("System", "BatchLogHistory", "150");
  WriteBytes("log/VX#BL_B98.TXT", "98");
  WriteBytes("log/VX#BL_B99.TXT", "99");
  RunBatch("last");
  EXPECT_EQ(ReadBytes("log/VX#BL_B99.TXT"), "98");
  EXPECT_FALSE(fs::exists("log/VX#BL_B100.TXT"));
}

TEST_F(BatchDialog, SavesWhereTheUserSaysOnceTheBatchHasEnded) {
  InstallHelp(installation);
  fs::remove("log");
  Open();
  dialog->PostToLog("line");
  // While the batch runs, saving must do nothing, but Help must already work.
  Click(kTitle, "Save log");
  Click(kTitle, "Help");
  Settle();
  EXPECT_FALSE(fs::exists("Log"));
  EXPECT_THAT(HelpTopicsAsked(), ElementsAre(HasSubstr("209")));

  dialog->SetCancelled(false);
  WhenShown("Save As", [] { Click("Save As", "OK"); });
  Click(kTitle, "Save log");
  Settle();
  EXPECT_THAT(ReadBytes("Log/Log.txt"), testing::EndsWith("\r\nline\r\n"));

  WriteBytes("Log/other.txt", "former");
  // Refusing to replace the file brings the chooser back, which is why a second answer, Cancel, is
  // queued below.
  host.AnswerNextBox(platform::Answer::kNo);
  WhenShown("Save As", [&] { EnterName("Save As", "other", 7); });
  WhenShown("Save As", [] { Click("Save As", "Cancel"); });
  dialog->OnLogSave();
  EXPECT_THAT(host.boxTexts(), ElementsAre(HasSubstr("other.txt")));
  EXPECT_EQ(ReadBytes("Log/other.txt"), "former");
}

// The toolkit builds its print dialog once and keeps it, while the language may change.
TEST_F(BatchDialog, TheToolkitsOwnDialogsSpeakTheUsersLanguage) {
  Open();
  dialog->PostToLog("line");
  dialog->SetCancelled(false);
  WriteBytes("Log/Log.txt", "former");
  for (const auto& [language, words] :
       {std::pair('E', kEnglish), {'F', kFrench}, {'E', kEnglish}}) {
    installation.Start({.language = language});
    std::vector<std::string> printLabels;
    std::vector<std::string> propertyLabels;
    std::vector<std::string> saveLabels;
    // The print dialog is met twice: first to open the properties, then again once they are
    // cancelled, when its labels are read.
    WhenShown(words.print, [&] { Click(words.print, words.properties); });
    WhenShown(words.printerProperties, [&] {
      propertyLabels = Labels(words.printerProperties);
      Click(words.printerProperties, words.cancel);
    });
    WhenShown(words.print, [&] {
      printLabels = Labels(words.print);
      Photograph(words.print, fmt::format("print-{}", language));
      Click(words.print, words.cancel);
    });
    dialog->OnLogPrint();
    host.AnswerNextBox(platform::Answer::kNo);
    WhenShown(words.save, [&] { Click(words.save, "OK"); });
    WhenShown(words.save, [&] {
      saveLabels = Labels(words.save);
      Photograph(words.save, fmt::format("save-{}", language));
      Click(words.save, words.cancel);
    });
    dialog->OnLogSave();
    EXPECT_THAT(printLabels, testing::IsSupersetOf({words.printer, words.print, words.cancel}));
    EXPECT_THAT(propertyLabels, testing::Contains(words.cancel));
    EXPECT_THAT(saveLabels, testing::IsSupersetOf({words.fileName, words.cancel}));
    // The box texts are in the ANSI code page, while the expected words are UTF-8.
    EXPECT_THAT(host.boxTexts().back(), HasSubstr(platform::Utf8ToAnsi(words.replace)));
  }
  EXPECT_EQ(ReadBytes("Log/Log.txt"), "former");
}

TEST_F(BatchDialog, PrintsItsLogOverSeveralPages) {
  const FrozenClock clock(1770128100);
  host.SetProfileValue("Login", "DatapathT1_0", "D:\\Firm");
  Open();
  for (int line = 1; line <= 130; ++line) {
    dialog->PostToLog(fmt::format("{} && Fils\tno {}", "Côté"_ansi, line).c_str());
  }
  // A cancelled print must not spoil the next one.
  WhenShown("Print", [] { Click("Print", "Cancel"); });
  dialog->OnLogPrint();
  PrintToFileWhenAsked();
  dialog->OnLogPrint();

  const auto pages = PrintedTexts("printed.ps");
  ASSERT_EQ(pages.size(), 3U);
  std::vector<std::string> body;
  std::vector<std::string> expected;
  for (int page = 1; const auto& texts : pages) {
    EXPECT_THAT(
        std::span(texts).first(4),
        ElementsAre(page == 1 ? "Batch log" : "Batch log (cont.)", kTitle,
                    "Varnix T1 v - 02/03/26 - JB - D:\\Firm", fmt::format("Page {} of 3", page)));
    // The first four texts are the page's heading. The rest are joined over the pages, so a line
    // lost or repeated at a page break would show.
    body.insert(body.end(), texts.begin() + 4, texts.end());
    ++page;
  }
  for (int line = 1; line <= 130; ++line) {
    expected.insert(expected.end(), {"Côté & Fils", fmt::format("no {}", line)});
  }
  EXPECT_EQ(body, expected);
}

TEST_F(FrenchBatchDialog, AnyListPrintsOnceWithoutItsPrefix) {
  Open();
  // Less a prefix of three characters, "01 kept" prints as "kept" and "02" as nothing. The long
  // line yields 296 characters, that is 299 with its prefix, so it is cut before the prefix goes.
  for (const std::string& line : {"01 kept"s, "02"s, "03 " + std::string(400, 'x')}) {
    dialog->PostToLog(line.c_str());
  }
  cPrintListBox(nullptr).Run();

  char second[] = "Second";
  char* headers[] = {nullptr, second};
  cPrintListBox printer(dialog->m_pListBox());
  printer.SetHeaders(headers, 2);
  printer.SetBodyFont(8, true);
  printer.SetDeletePrefix(3);
  printer.SetFooter(second);
  // One set of answers serves both runs below, because the second must neither ask nor print
  // again.
  PrintToFileWhenAsked(kFrench);
  printer.Run();
  printer.Run();
  EXPECT_THAT(PrintedTexts("printed.ps"),
              ElementsAre(ElementsAre("Second", HasSubstr("Varnix T1"), "Page 1 de 1", "kept",
                                      std::string(296, 'x'))));
}

// Calls the dialog with null texts as well as plain ones. Its callers queue no answer for a print
// dialog, so OnLogPrint() has to return without one.
void UseEverything(CBatchProgressDlg& dialog) {
  dialog.Init(1, nullptr, 2);
  dialog.NextBatchTransaction();
  dialog.TransactionStatusMessage(nullptr, 2);
  dialog.PostToLog("line");
  dialog.OnLogPrint();
  dialog.SetCancelled(false);
  EXPECT_TRUE(dialog.CheckForMessages());
}

TEST_F(BatchDialog, CopesWithWhateverTheHostLacks) {
  host.bitmaps = {{234, {16, 16, {}}}};
  // Changed before Open(), so that the dialog is built from what is left of the template.
  std::erase_if(host.dialogs[209].controls, [](auto& control) { return control.id != 1361; });
  host.dialogs[209].controls.push_back({platform::ControlKind::kButton, 1073, {0, 0, 9, 9}});
  Open();
  UseEverything(*dialog);
  Settle();
  // True although UseEverything() passed false to SetCancelled(), so this value alone does not
  // tell that the user interrupted.
  EXPECT_TRUE(dialog->GetCancelled());

  host.dialogs.clear();
  EXPECT_FALSE(CBatchProgressDlg().Create());
}

TEST(BatchDialogWithoutADisplay, FailsToOpenAndDoesNothing) {
  // Declared first and so destroyed last: the display stays unset for as long as the host and the
  // dialog exist.
  const ScopedVariable noDisplay("DISPLAY", std::nullopt);
  const WindowedHost host;
  const Installation installation;
  // Lives on the stack and has no back pointer, so CancelDialog() must not delete it.
  CBatchProgressDlg dialog;
  EXPECT_FALSE(dialog.Create());
  UseEverything(dialog);
  dialog.OnLogSave();
  dialog.CancelDialog();
  cPrintListBox(dialog.m_pListBox()).Run();
  EXPECT_THAT(NamesIn("log"), IsEmpty());
}

}  // namespace
}  // namespace varnix::testkit
