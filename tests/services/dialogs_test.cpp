#include "varnix/dialogs.h"

#include <future>

#include "platform/host.h"
#include "testkit/help.h"
#include "tests/services/window_test.h"

namespace varnix::testkit {
namespace {

using platform::Answer;

class PasswordEdit : public WindowTest {
 protected:
  static constexpr platform::Rect kEdit = {10, 10, 280, 24};

  PasswordEdit() {
    host.dialogs[500] = {"Sign in", 300, 44, {{platform::ControlKind::kMaskedEdit, 7, kEdit}}};
    EXPECT_TRUE(dialog.Create(500) && edit.SubclassDlgItem(7, &dialog));
    Settle();
  }

  CString Typed(const std::string& keys) {
    edit.SetWindowText("");
    Type("Sign in", keys);
    Settle();
    return edit.GetWindowText();
  }

  CDialog dialog;
  CVXPasswordEdit edit;
};

TEST_F(PasswordEdit, TakesOnlyWhatItsRuleAllows) {
  const std::string symbols = R"(~!@#$%^&*()_+-={}|[\:";'<>?,./)";
  EXPECT_EQ(Typed("aB1 ]`" + symbols), "aB1" + symbols);
  edit.SetRule(2);
  EXPECT_EQ(Typed("aB1 ]`/@"), "AB1/@");
  edit.SetRule(1);
  EXPECT_EQ(Typed("a-b_9."), "AB_9");

  for (const char* key : {"BackSpace", "ctrl+a", "ctrl+x", "z"}) Press("Sign in", key);
  Settle();
  for (const WPARAM beyondAscii : {0xE9, 0x141}) {
    platform::SendMessage(edit.GetSafeHwnd(), WM_CHAR, beyondAscii);
  }
  EXPECT_EQ(edit.GetWindowText(), "AB_Z");
}

TEST_F(PasswordEdit, PaintsItselfInItsColours) {
  Typed("secret");
  edit.SetColours(Rgb(200, 0, 0), Rgb(255, 255, 0));
  Settle();
  EXPECT_GT(CountPixels("Sign in", kEdit, Rgb(255, 255, 0)), 4000);
  EXPECT_GT(CountPixels("Sign in", kEdit, Rgb(200, 0, 0)), 10);
  for (const bool readOnly : {true, false}) {
    edit.SetDefaultColours(readOnly);
    Settle();
    EXPECT_GT(CountPixels("Sign in", kEdit, readOnly ? Rgb(192, 192, 192) : Rgb(255, 255, 255)),
              4000);
  }
  dialog.DestroyWindow();
  EXPECT_FALSE(edit.IsAttached());
}

class ErrorDialogs : public WindowTest {
 protected:
  ErrorDialogs() : WindowTest('F') { InstallHelp(installation); }

  // Has the user note what the window says, and then click these buttons.
  void Expect(const std::string& window, std::vector<std::string> buttons, std::string photo = "") {
    WhenShown(window, [=, this] {
      seen = Labels(window);
      if (!photo.empty()) Photograph(window, photo);
      for (const std::string& button : buttons) Click(window, button);
    });
  }

  static int Report(std::intptr_t kind, int code, std::string path = "C:\\@a&b%s") {
    return VxxFlatErrorReport(reinterpret_cast<void*>(kind), code, path.data());
  }

  std::vector<std::string> seen;
};

TEST_F(ErrorDialogs, CalculationErrorsShowTheirTaggedParts) {
  std::string message("Des[Fichier verrouillé] Err[45] Cli[123"_ansi);
  Expect("Erreur de calcul", {"Aide", "OK"}, "btrieve-error");
  CalcErrorBtrieve(message.data());
  EXPECT_THAT(seen, ElementsAre("Client", "123", "Erreur", "45", "OK", "Aide", "Description",
                                "Fichier verrouillé"));

  message = "Cli[]" + std::string(185, ' ') + "Err[123456789]";
  Expect("Erreur de calcul", {"Aide", "OK"}, "other-error");
  CalcErrorOther(message.data());
  EXPECT_THAT(seen, ElementsAre("Client", "?", "Erreur", "12345", "OK", "Aide"));
  EXPECT_THAT(HelpTopicsAsked(), ElementsAre(HasSubstr("326"), HasSubstr("kb.htm")));

  Expect("Bientôt", {"OK"}, "notice");
  RealSoonNow();
  EXPECT_THAT(seen, ElementsAre("Cette fonction est en préparation.", "OK"));
}

TEST_F(ErrorDialogs, FileErrorsAreAllLoggedButShownOnlyUntilOneIsCancelled) {
  EXPECT_EQ(Report(2, 10000), 0);
  EXPECT_EQ(Report(3, 10), 0);

  const std::tuple<int, int, const char*, const char*, int> shown[] = {
      {1, 12, "Btrieve err 12", "Réessayer", 1},
      {4, 10001, "i/o error 2711 writing", "Ignorer", 1736},
      {9, -5, "-5", "Annuler", 2}};
  for (const auto& [kind, code, text, button, answer] : shown) {
    Expect("Erreur de fichier", {"Aide", button}, "file-error");
    EXPECT_EQ(Report(kind, code), answer);
    EXPECT_THAT(std::span(seen).first(2), ElementsAre("C:\\@a&b%s", text));
  }
  EXPECT_EQ(Report(2, 1, std::string(300, 'p')), 2);
  EXPECT_THAT(HelpTopicsAsked(), testing::SizeIs(3));
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre(" ~B=10000 ~M=Flat file err 10000, on file C:\\@a&b%s",
                          " ~B=10 ~M=Flat file err 10, on file C:\\@a&b%s",
                          " ~B=12 ~M=Btrieve err 12, on file C:\\@a&b%s",
                          " ~B=10001 ~M=Flat file err 2711, on file C:\\@a&b%s",
                          " ~B=-5 ~M=Flat file err -5, on file C:\\@a&b%s", testing::SizeIs(255)));
}

TEST_F(ErrorDialogs, ADialogThatCannotOpenIsNoCancel) {
  host.dialogs.clear();
  CalcErrorOther(nullptr);
  EXPECT_EQ(Report(1, 1), -1);
  EXPECT_EQ(Report(2, 1), 0);
}

TEST_F(ErrorDialogs, EnterGivesAQuestionsDefaultAnswer) {
  host.showsBoxes = true;
  for (const bool careful : {true, false}) {
    WhenShown("Varnix", [] { Press("Varnix", "Return"); });
    EXPECT_EQ(
        platform::ShowMessageBox({.buttons = platform::Buttons::kYesNo, .defaultsToNo = careful}),
        careful ? Answer::kNo : Answer::kYes);
  }
}

TEST_F(ErrorDialogs, AWorkersMessageBoxOpensOnTheMainThreadAndEscapeDeclines) {
  host.showsBoxes = true;
  const std::string text = "@b R&D\r\n" + std::string(3000, '\n') + "end";
  WhenShown("Varnix", [] { Press("Varnix", "Escape"); });
  WhenShown("Other", [] { Click("Other", "Retry"); });
  auto answers = std::async(std::launch::async, [&] {
    return std::pair{
        platform::ShowMessageBox({"Sure?", platform::Icon::kQuestion, platform::Buttons::kYesNo}),
        platform::ShowMessageBox(
            {text, platform::Icon::kError, platform::Buttons::kRetryCancel, "Other"})};
  });
  while (answers.wait_for(0s) != std::future_status::ready) platform::ServeSentMessages(10ms);
  EXPECT_EQ(answers.get(), std::pair(Answer::kNo, Answer::kRetry));
}

}  // namespace
}  // namespace varnix::testkit
