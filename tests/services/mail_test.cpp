#include "varnix/mail.h"

#include "platform/files/file.h"
#include "platform/text.h"
#include "testkit/peers.h"
#include "testkit/peers/journal.h"
#include "testkit/registry.h"
#include "tests/support/library_test.h"

namespace varnix::testkit {
namespace {

using platform::Answer;

TEST(MailAddress, HasALocalPartAndADomainWithADot) {
  for (const char* address :
       {"jo@a.ca", ".j..o+'@a-b.c.d", R"("j\ o@("@a.ca)", R"(a."b\"c".d@e.f)", R"(""@a.ca)"}) {
    EXPECT_TRUE(IsValidEmail(address)) << address;
  }
  // The domain needs a dot with something on both sides. A bare space is refused even inside
  // quotes, and so are characters outside printable ASCII. The last address ends in a lone
  // backslash within an open quote, where a careless scan would step over the terminator.
  for (const char* address : {"",
                              "jo",
                              "@a.ca",
                              "jo.@a.ca",
                              "jo@",
                              "jo@ca",
                              "jo@.a.ca",
                              "jo@a.ca.",
                              "jo@a..ca",
                              "j o@a.ca",
                              "j,o@a.ca",
                              "j\xE9@a.ca",
                              "jo@a.c\x7F",
                              "jo@a@b.ca",
                              "jo@[a.ca]",
                              R"("j o"@a.ca)",
                              R"(j"o"@a.ca)",
                              R"("j"o@a.ca)",
                              R"("j""o"@a.ca)",
                              R"("j".@a.ca)",
                              R"("jo@a.ca)",
                              R"("jo\)"}) {
    EXPECT_FALSE(IsValidEmail(address)) << address;
  }
  EXPECT_FALSE(IsValidEmail(nullptr));
}

class Mail : public LibraryTest {
 protected:
  Mail() {
    for (const unsigned id : {255, 256, 257, 258, 264, 61841}) {
      host.SetString(id, std::to_string(id));
    }
  }
};

class MailClient : public Mail {
 protected:
  void Install(std::string_view peer = "mail_provider.so") {
    InstallPeer(peer, installation.program() / "mapi32.dll");
  }

  // Looks for the provider among the files mapped into this process, which shows whether the
  // library is really held and not just whether a flag says so.
  static bool IsLoaded() {
    std::ifstream maps("/proc/self/maps");
    return platform::Contains(std::string(std::istreambuf_iterator<char>(maps), {}),
                              "mail_provider");
  }
};

TEST_F(MailClient, GetsTheMessageAndACopyIsAMessageOfItsOwn) {
  Install();
  auto original = std::make_unique<CIMapi>();
  original->From("Jo");
  original->Subject("Your return");
  original->Text("Hello");
  EXPECT_EQ(original->To("Al") + original->Cc("Bo"), 2);
  EXPECT_EQ(original->Attach("a.pdf", "T1") + original->Attach("b.pdf"), 2);
  {
    // The copy gets a new sender and one more recipient before the original is sent. The original
    // must go out without either.
    CIMapi copy = *original;
    copy.From("Mo");
    copy.To("Cy");
    EXPECT_EQ(original->Send(8), 1);
    EXPECT_EQ(fs::current_path(), installation.program());
    // With the original gone, the copy must still own its texts and attachments and keep the
    // library loaded. Only the end of the last object releases it.
    original.reset();
    EXPECT_EQ(copy.Send(), 1);
    EXPECT_EQ(copy.Error(), 0);
    EXPECT_TRUE(IsLoaded());
  }
  EXPECT_FALSE(IsLoaded());
  // Each attachment takes the place of one blank added to the text: "Hello" has 5 characters, so
  // the blanks and the files are at 5 and 6. Flags 8 arrive as 9, with the lowest bit added.
  EXPECT_THAT(
      Journal("mail"),
      ElementsAre("owner 1 flags 9 from Jo [Your return] [Hello  ] 1:Al 2:Bo T1=a.pdf@5 =b.pdf@6",
                  "owner 1 flags 1 from Mo [Your return] [Hello  ] 1:Al 2:Bo 1:Cy T1=a.pdf@5 "
                  "=b.pdf@6"));
  EXPECT_TRUE(host.windowsEnabled() && !host.showsWaitCursor());
}

TEST_F(MailClient, OnlyARealFailureIsShown) {
  Install();
  CIMapi mail;
  // The subject tells the provider which code to answer. Codes 1 and 3 count as success for the
  // caller and stay silent; 2 fails and shows the one box.
  for (const auto& [answer, result] : {std::pair{"1", 1}, {"3", 1}, {"2", 0}}) {
    mail.Subject(answer);
    EXPECT_EQ(mail.Send(), result) << answer;
  }
  EXPECT_THAT(host.boxTexts(), ElementsAre("264"));
  EXPECT_EQ(mail.Cc(nullptr), 0);
  EXPECT_EQ(mail.Error(), 4);
}

TEST_F(MailClient, OneThatIsMissingOrCannotSendIsNotCalled) {
  CIMapi missing;
  EXPECT_EQ(missing.Send(), 0);
  EXPECT_EQ(missing.Error(), 1);
  // Reading the error clears it, so a second call gives 0.
  EXPECT_EQ(missing.Error(), 0);
  // This library can be installed under the right name but offers no mail functions, which is a
  // different error from having no library. Only one of the two failures puts up a box.
  Install("help_viewer.so");
  CIMapi unfit;
  EXPECT_EQ(unfit.Send(), 0);
  EXPECT_EQ(unfit.Error(), 2);
  EXPECT_THAT(host.boxTexts(), ElementsAre("61841"));
}

TEST_F(MailClient, CountsWhenAnnouncedAndInstalledAndIsAskedForOnce) {
  AddToRegistry(installation, "WIN.INI\\Mail", "1", "MAPI");
  // HasEmail keeps its first answer for the life of the process. Asking in a child process leaves
  // this one without an answer, so the call further down is its first, and the 0 it gets then
  // outlasts the change of the setting.
  EXPECT_EQ(RunInProcess(CIMapi::HasEmail), 0);
  Install();
  EXPECT_EQ(RunInProcess(CIMapi::HasEmail), 1);
  AddToRegistry(installation, "WIN.INI\\Mail", "0", "MAPI");
  EXPECT_EQ(CIMapi::HasEmail(), 0);
  AddToRegistry(installation, "WIN.INI\\Mail", "1", "MAPI");
  EXPECT_EQ(CIMapi::HasEmail(), 0);
}

class MailProgram : public Mail {
 protected:
  MailProgram() {
    InstallPeer("recording_program", installation.program() / "qrvsmtp.exe");
    installation.SetTextSetting("MailServerHost", "smtp.test");
    installation.SetTextSetting("MailSenderAddress", "me@firm.test");
  }

  static int Send() { return EmailByBlat("al@a.ca", "Hi", "Text", nullptr); }

  fs::path bodyFile = installation.program() / "log/vx#etext";
};

TEST_F(MailProgram, GetsEachValueAsOneArgument) {
  // Longer than the new text, so a file that was overwritten but not cut would leave a tail for
  // the program to read.
  WriteBytes(bodyFile, "an older and longer text");
  EXPECT_EQ(EmailByBlat("al@a.ca", "bo@b.ca", R"(x\" -bcc "spy@c.ca\)", "Text", "C:\\data\\a b.pdf",
                        "b.pdf"),
            1);
  // Without a main recipient the copy address serves as both. A missing subject and an empty text
  // are each sent as "*", and absent attachments add no option.
  EXPECT_EQ(EmailByBlat("", "bo@b.ca", nullptr, "", "", nullptr), 1);
  const std::string start = "QRVSMTP [log/vx#etext] [-server] [smtp.test] [-s] ";
  EXPECT_THAT(
      Journal("programs"),
      ElementsAre(start + R"([x\" -bcc "spy@c.ca\] [-t] [al@a.ca] [-i] [me@firm.test] )" +
                      "[-c] [bo@b.ca] [-attach] [" + installation.data().string() +
                      "/a b.pdf] [-attach] [b.pdf] reading Text",
                  start + "[*] [-t] [bo@b.ca] [-i] [me@firm.test] [-c] [bo@b.ca] reading *"));
  EXPECT_THAT(host.boxTexts(), ElementsAre("255", "258", "255", "258"));
  EXPECT_FALSE(fs::exists(bodyFile));
}

TEST_F(MailProgram, IsRunAgainWhileTheUserWishesUpToTenTimes) {
  const struct {
    const char* exitCodes;
    Answer consent;
    int retries, result;
    std::size_t runs;
    // Box 255 asks before the first run, and Cancel there means no run at all. After a failed run
    // 256 offers another try; the second case accepts once, so it runs twice. Nine retries make
    // ten runs, after which 257 ends the matter without a further offer, or 258 reports success if
    // the tenth run worked.
    const char* lastBox;
  } cases[] = {{"0", Answer::kCancel, 0, 0, 0, "255"},
               {"11", Answer::kOk, 1, 0, 2, "256"},
               {"1111111110", Answer::kOk, 9, 1, 10, "258"},
               {"1111111111", Answer::kOk, 9, 0, 10, "257"}};
  for (const auto& [exitCodes, consent, retries, result, runs, lastBox] : cases) {
    const ScopedVariable codes("RECORDING_EXIT_CODES", exitCodes);
    // The journal grows from case to case, so it is removed to count the runs of this one alone.
    fs::remove(JournalPath("programs"));
    host.AnswerNextBox(consent);
    for (int i = 0; i < retries; ++i) host.AnswerNextBox(Answer::kRetry);
    EXPECT_EQ(Send(), result) << exitCodes;
    EXPECT_EQ(Journal("programs").size(), runs);
    EXPECT_EQ(host.boxTexts().back(), lastBox);
    EXPECT_FALSE(fs::exists(bodyFile));
  }
  fs::remove(installation.program() / "qrvsmtp.exe");
  EXPECT_EQ(Send(), 0);
  EXPECT_EQ(host.boxes().back().buttons, platform::Buttons::kRetryCancel);
}

TEST_F(MailProgram, IsNotRunWithoutTheWholeBodyOrItsSettings) {
  {
    // The first write to the file goes through and the next is cut off, leaving half a text. It
    // must be neither sent nor left behind.
    const ScopedFault fullDisk(
        {.calls = kWrites, .path = "etext", .skip = 1, .effect = Effect::kTear});
    EXPECT_EQ(Send(), 0);
    EXPECT_FALSE(fs::exists(bodyFile));
  }
  {
    WriteBytes(bodyFile, "a colleague's mail");
    // Held open as if by another sender. The attempt must give up and leave that file's content
    // alone.
    const auto inUse = platform::File::Open("log\\vx#etext", platform::Access::kReadWrite);
    EXPECT_EQ(Send(), 0);
  }
  // The settings are checked before the file is touched: the text from the block above is still
  // there afterwards. No box appears either, so these failures come before the first question.
  installation.RemoveSetting("MailServerHost");
  EXPECT_EQ(Send(), 0);
  EXPECT_EQ(ReadBytes(bodyFile), "a colleague's mail");
  EXPECT_THAT(host.boxes(), IsEmpty());
}

}  // namespace
}  // namespace varnix::testkit
