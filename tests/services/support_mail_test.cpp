/*
 * EmailByHttps is tested against a local HTTPS server reached through a proxy. One half compares
 * the posted body with the exact text the server expects, a mail message wrapped in a form. The
 * other half follows the attachment: once the server has replied, the file is deleted, whatever
 * the reply says, while a failure before that leaves it in place. The result, the box and the log
 * each reflect a different part of the reply.
 */
#include "testkit/servers/support_endpoint.h"
#include "tests/support/library_test.h"
#include "varnix/mail.h"

namespace varnix::testkit {
namespace {

// The boundary named in the message's header with two more dashes in front, as MIME asks of each
// dividing line.
const std::string kDelimiter = "------=_NextPart_000_0049_01C3E58E.C145F510";

class SupportMail : public LibraryTest {
 protected:
  SupportMail() {
    // Two different texts, so that the box shows whether the server's confirmation was recognised.
    host.SetString(921, "Unconfirmed.");
    host.SetString(922, "Confirmed.");
    WriteBytes(attachment, "abc");
  }

  // The default is the file the constructor writes, named the Windows way.
  static bool Send(const char* path = "C:\\Data\\logs.zip") {
    return EmailByHttps("jo@firm.test", "help@maker.test", "Help", "Text", path);
  }

  fs::path attachment = installation.data() / "logs.zip";
};

TEST_F(SupportMail, IsPostedInTheFormThatTheServerExpects) {
  const SupportEndpoint support(installation);
  EXPECT_TRUE(Send(""));
  const std::string message =
      "x-sender: jo@firm.test\r\nx-receiver: help@maker.test\r\nFrom: jo@firm.test\r\n"
      "Subject: Help\r\nMIME-Version: 1.0\r\nContent-Type: multipart/mixed;\r\n"
      "\tboundary=\"----=_NextPart_000_0049_01C3E58E.C145F510\"\r\n\r\n"
      "This is a multi-part message in MIME format.\r\n\r\n" +
      kDelimiter +
      "\r\nContent-Type: text/plain;\r\n\tcharset=\"iso-8859-1\"\r\n"
      "Content-Transfer-Encoding: 7bit\r\n\r\nText\r\n\r\n" +
      kDelimiter + "\r\n";

  ASSERT_THAT(support.server.requestLines(), ElementsAre("POST /IM/scripts/SendFileSFP.asp"));
  const HttpRequest request = support.server.requests().front();
  EXPECT_EQ(request.Header("User-Agent"), "Morlo");
  EXPECT_EQ(request.Header("Content-Type"), "multipart/form-data");
  // The length counts the whole body. The message has 427 bytes here and everything around it 258,
  // including the 7 padding bytes at the end, which gives 685, written with seven digits as
  // 0000685. Any change to the framing changes the 258.
  EXPECT_EQ(request.body,
            "-----------------------------7d01bd289c0068\r\nContent-Disposition: form-data; "
            "length=0000" +
                std::to_string(message.size() + 258) +
                "\r\n\r\n\r\n-----------------------------7d01bd289c0068\r\n"
                "Content-Disposition: form-data; \r\nContent-Type: text/plain\r\n\r\n" +
                message + "\r\n-----------------------------7d01bd289c0068--" + Padded("", 7));
  // The connection is made through the proxy as a tunnel, so the proxy sees just the server's name
  // and port.
  EXPECT_THAT(support.proxy.tunnels(), ElementsAre("support.test:443"));
  EXPECT_THAT(host.boxTexts(), ElementsAre("Confirmed."));
}

TEST_F(SupportMail, CarriesItsAttachmentAndNoForgedHeader) {
  const SupportEndpoint support(installation);
  // 57 bytes fill one base64 line exactly: 57 / 3 * 4 = 76 characters, all "A" for zero bytes. The
  // remaining "abc" becomes "YWJj" on a second line.
  WriteBytes("a\r\nb.bin", std::string(57, '\0') + "abc");
  // Every line break in an address, the subject or the file name becomes a blank, one for each
  // character, so "\r\n" gives two and "Bcc: x" stays part of the sender's line. The text keeps
  // its line breaks.
  EXPECT_TRUE(EmailByHttps("jo\r\nBcc: x", "al\n", "a\rb", "one\r\ntwo", "a\r\nb.bin"));
  const std::string body = support.server.requests().at(0).body;
  EXPECT_THAT(body, HasSubstr("x-sender: jo  Bcc: x\r\nx-receiver: al \r\nFrom: jo  Bcc: x\r\n"
                              "Subject: a b\r\n"));
  EXPECT_THAT(body,
              HasSubstr("one\r\ntwo\r\n\r\n" + kDelimiter +
                        "\r\nContent-Type: application/octet-stream;\r\n\tname=\"a  b.bin\"\r\n"
                        "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment;"
                        "\r\n\tfilename=\"a  b.bin\"\r\n\r\n" +
                        std::string(76, 'A') + "\r\nYWJj\r\n\r\n" + kDelimiter +
                        "\r\n-----------------------------7d01bd289c0068--"));
}

TEST_F(SupportMail, AnyReplyConsumesTheAttachment) {
  SupportEndpoint support(installation);
  // A reply with status 200 counts as success unless it has the script's error line, which is
  // found among other lines and outweighs "Received OK". A plain "Thanks" succeeds too, but is
  // shown as unconfirmed. Status 503 fails even with the right words.
  const std::tuple<HttpReply, bool, const char*> cases[] = {
      {{200, "Thanks"}, true, "Unconfirmed."},
      {{200, "Received OK\nSendFileSFP.asp"}, true, "Confirmed."},
      {{200, "a\r\nError in SendFileSFP.asp\r\nReceived OK"}, false, "Unconfirmed."},
      {{503, "Received OK"}, false, "Unconfirmed."},
  };
  for (const auto& [reply, result, box] : cases) {
    // Written afresh for each case, because the previous one has deleted it.
    WriteBytes(attachment, "abc");
    support.server.AnswerNext(reply);
    EXPECT_EQ(Send(), result) << reply.body;
    EXPECT_EQ(host.boxTexts().back(), box);
    EXPECT_THAT(NamesIn(installation.data()), ElementsAre("Log", "T1"));
  }
  EXPECT_THAT(installation.LoggedMessages(),
              ElementsAre("Error in SendFileSFP.asp", HasSubstr("503")));
}

TEST_F(SupportMail, AFailedTransferKeepsTheAttachment) {
  // Without a server in the settings the call fails silently; the one box below belongs to the
  // certificate.
  EXPECT_FALSE(Send()) << "no server is set";
  const SupportEndpoint impostor(installation, /*trusted=*/false);
  EXPECT_FALSE(Send());
  EXPECT_THAT(host.boxTexts(), ElementsAre(HasSubstr("certificate")));
  // The certificate is refused before anything is posted, so the impostor never sees the mail.
  EXPECT_THAT(impostor.server.requests(), IsEmpty());
  EXPECT_EQ(ReadBytes(attachment), "abc");
}

TEST_F(SupportMail, NothingIsSentOrDeletedWhenTheAttachmentCannotBeRead) {
  const SupportEndpoint support(installation);
  // A file with a similar name next to the attachment. It must be neither sent in its place nor
  // cleaned up.
  WriteBytes(installation.data() / "logs.zip.enc", "c3RhbGU=");
  const ScopedFault fault({.calls = kReads, .path = "logs.zip"});
  // Unreadable, missing and a folder: three ways to fail. Each call must return false for the next
  // one to run at all.
  EXPECT_FALSE(Send() || Send("C:\\Data\\missing.zip") || Send("C:\\Data"));
  EXPECT_THAT(support.server.requests(), IsEmpty());
  EXPECT_THAT(NamesIn(installation.data()), ElementsAre("Log", "T1", "logs.zip", "logs.zip.enc"));
}

}  // namespace
}  // namespace varnix::testkit
