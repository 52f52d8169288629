#include <fmt/format.h>

#include <csignal>

#include "platform/files/file.h"
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

using PortalTransport = PortalTest;

class PortalDownload : public PortalTest {
 protected:
  PortalDownload() { fs::create_directory(folder); }

  const fs::path folder = installation.root() / "Docs";
};

const HttpReply kYears = {200, R"({"data":[2024]})"};
constexpr const char* kTarget = "C:\\Docs\\déc.pdf";

HttpReply RawOk(const std::string& headers, const std::string& body) {
  return HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + headers +
                        "\r\n\r\n" + body);
}

HttpReply Chunked(const std::string& chunks) { return RawOk("Transfer-Encoding: chunked", chunks); }

const HttpReply kBrokenBodies[] = {
    RawOk("Content-Length: 99", kYears.body),
    RawOk("Content-Length: many", kYears.body),
    Chunked("f\r\n" + kYears.body + "\r\n"),
    Chunked("-1\r\nxx\r\n0\r\n\r\n"),
    Chunked("5\r\n12345\r\n-2\r\nxx\r\n0\r\n\r\n"),
    Chunked("7fffffff\r\nxx"),
    Chunked("zz\r\n"),
};

TEST_F(PortalTransport, RefusesAnUntrustedCertificateAndAWrongHostName) {
  for (const ServerOptions& options :
       {ServerOptions{.trusted = false}, {.hostNames = {"other.test"}}}) {
    const LoopbackServer impostor(options);
    UsePortal(installation, impostor);
    EXPECT_FALSE(ValidateJWT("jwt", "", 1));
    EXPECT_THAT(impostor.requests(), IsEmpty());
  }
}

TEST_F(PortalTransport, GivesUpAfterTheDevelopersTimeOutAndDoesNotRetry) {
  installation.SetSwitch("EnableOrbelDev", "yes");
  installation.SetSwitch("UseOrbelLocal", "yes");
  installation.SetTextSetting("OrbelLocalUrl", server.url());
  host.SetProfileValue("Orbel", "Timeout", "1");
  Script({HttpReply::Silence(), {204}});
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(UploadVarnixEvents({}));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1s);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 100s);
  EXPECT_LE(Sent().size(), 1U);
}

TEST_F(PortalTransport, TheStatusAloneDecidesAndOnlyJsonIsRead) {
  const auto expect = [&](const HttpReply& reply, bool fails, std::size_t years) {
    SCOPED_TRACE(reply.contentType + ' ' + reply.body.substr(0, 200));
    Script({reply});
    failed = !fails;
    EXPECT_EQ(GetOrbelDocumentYears("c", failed).size(), years);
    EXPECT_EQ(failed, fails);
    EXPECT_EQ(Sent().size(), 1U);
  };
  expect(kYears, false, 1);
  expect(Chunked("f\r\n" + kYears.body + "\r\n0\r\n\r\n"), false, 1);
  expect({200, "{\"data\":[2024],\"x\":\"\xE9\"}", "Text/JSON; charset=iso-8859-1"}, false, 1);

  expect({200, kYears.body, "text/html"}, false, 0);
  expect(HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 15\r\n\r\n" + kYears.body), false, 0);
  for (const std::string& body :
       {""s, kYears.body + "x", "{\"data\":[2024],\"x\":\"\xE9\"}"s,
        R"({"data":[2024],"x":"\ud800"})"s, std::string(1'000'000, '[')}) {
    expect({200, body}, false, 0);
  }
  for (const HttpReply& reply : kBrokenBodies) expect(reply, false, 0);

  expect({201, kYears.body}, true, 0);
  expect({500, kYears.body}, true, 0);
  expect(HttpReply::Raw(""), true, 0);
  expect(HttpReply::Raw("Hello\r\n\r\n"), true, 0);
  EXPECT_THAT(installation.LoggedMessages(), IsEmpty());
}

TEST_F(PortalTransport, AnIdGoesUnencodedButCannotLeadElsewhere) {
  fs::create_directory(installation.root() / "Docs");
  for (const char* id : {"a/b", "/a%20b/", "a..b;c=@", "a.b", ".a"}) {
    GetOrbelDocumentYears(id, failed);
  }
  EXPECT_THAT(Sent(), ElementsAre("GET ~/v1/filehall/clients/a/b/client-documents-years",
                                  "GET ~/v1/filehall/clients/a%20b/client-documents-years",
                                  "GET ~/v1/filehall/clients/a..b;c=@/client-documents-years",
                                  "GET ~/v1/filehall/clients/a.b/client-documents-years",
                                  "GET ~/v1/filehall/clients/.a/client-documents-years"));
  for (const char* id :
       {"..", "a/../b", "%2e%2E", ".%2e%2fb", "a%5c..", ".", "%2E", "a/./b", "a%2f%2e", "a%5c.",
        "a?b", "a#b", "a b", "a\\b", "a\r\n", "é", "\xE9", "a%zz", "a%2"}) {
    Script({kYears});
    EXPECT_FALSE(RevokeOrbelEsignatureRequest(id)) << id;
    EXPECT_FALSE(GetOrbelDocument(id, kTarget)) << id;
    EXPECT_THAT(Sent(), IsEmpty());
  }
}

TEST_F(PortalTransport, ARedirectKeepsTheTokenToItsOriginAndStaysOnHttps) {
  LoopbackServer other;
  other.AnswerNext(HttpReply::Redirect(307, server.url() + "/back"));
  Script({HttpReply::Redirect(301, "/moved"), HttpReply::Redirect(302, other.url() + "/away?x=1"),
          kYears});
  EXPECT_THAT(GetOrbelDocumentYears("c", failed), ElementsAre(2024));
  ASSERT_THAT(Sent(), ElementsAre(testing::_, "GET /moved", "GET /back"));
  ASSERT_THAT(other.requestLines(), ElementsAre("GET /away?x=1"));
  EXPECT_NE(Requests()[1].Header("Authorization"), std::nullopt);
  EXPECT_EQ(other.requests()[0].Header("Authorization"), std::nullopt);
  EXPECT_EQ(Requests()[2].Header("Authorization"), std::nullopt);

  const LoopbackServer plain({.tls = false});
  Script({HttpReply::Redirect(302, plain.url())});
  GetOrbelDocumentYears("c", failed);
  EXPECT_TRUE(failed);
  EXPECT_THAT(plain.requests(), IsEmpty());

  Script(std::deque(20, HttpReply::Redirect(302, "/again")));
  GetOrbelDocumentYears("c", failed);
  EXPECT_EQ(Sent().size(), 11U);
}

TEST_F(PortalTransport, ARedirectedChangeIsRepeatedWholeOrFails) {
  Script({HttpReply::Redirect(308, "/new"), {204}});
  EXPECT_TRUE(UploadVarnixEvents({"<a/>"}));
  EXPECT_EQ(Sent().at(1), "POST /new");
  EXPECT_EQ(BodyOf(1), "<Events><a/></Events>");

  Script({HttpReply::Redirect(302, "/login"), {200}});
  EXPECT_FALSE(RevokeOrbelEsignatureRequest("e"));
}

TEST_F(PortalTransport, AServerThatHangsUpDuringAnUploadRaisesNoSignal) {
  ASSERT_NE(std::signal(SIGPIPE, SIG_DFL), SIG_ERR);
  WriteBytes(installation.data() / "big.zip", std::string(16 << 20, 'x'));
  installation.SetSwitch("UseOrbelLocal", "yes");
  for (const bool tls : {true, false}) {
    // A target this long is refused before the body is read.
    const LoopbackServer rude({.tls = tls});
    installation.SetTextSetting("OrbelLocalUrl", rude.url());
    EXPECT_FALSE(UploadVarnixFamilyToOrbel("C:\\Data\\big.zip", "big.zip", std::string(9000, 't')));
    EXPECT_THAT(rude.requests(), IsEmpty());
  }
}

TEST_F(PortalDownload, ReplacesTheFileWithTheBodyAsItCame) {
  const std::string pdf = "%PDF\r\n\0\xFF"s + std::string(700'000, 'p');
  WriteBytes(folder / "déc.pdf", pdf + "former");
  Script({{302, pdf + "moved", "text/html", {{"Location", "/store"}}},
          {200, pdf, "application/pdf"},
          {200}});
  EXPECT_TRUE(GetOrbelDocument("d1", kTarget));
  EXPECT_TRUE(ReadBytes(folder / "déc.pdf") == pdf);
  EXPECT_TRUE(GetOrbelEsignatureDocument("g1", kTarget));
  EXPECT_EQ(ReadBytes(folder / "déc.pdf"), "");
  EXPECT_THAT(Sent(), ElementsAre("GET ~/v1/filehall/client-documents/d1", "GET /store",
                                  "GET ~/v1/signature/documents/g1"));
}

TEST_F(PortalDownload, AFailureLeavesTheFormerFileOrNone) {
  WriteBytes(folder / "déc.pdf", "former");
  const auto expectFailure = [&](const HttpReply& reply) {
    SCOPED_TRACE(reply.body);
    Script({reply, reply});
    EXPECT_FALSE(GetOrbelDocument("d", kTarget));
    EXPECT_FALSE(GetOrbelEsignatureDocument("d", "C:\\Docs\\new.pdf"));
    EXPECT_THAT(NamesIn(folder), ElementsAre("déc.pdf"));
    EXPECT_EQ(ReadBytes(folder / "déc.pdf"), "former");
  };
  expectFailure({404, "No such document"});
  expectFailure(HttpReply::Raw(""));
  for (const HttpReply& reply : kBrokenBodies) expectFailure(reply);
  for (const Calls calls : {kWrites, kSyncs, kRenames}) {
    const ScopedFault fault({.calls = calls, .path = "/Docs/", .times = kAlways});
    expectFailure({200, "whole"});
  }
  const ScopedFault fullDisk({.calls = kWrites, .path = "/Docs/", .skip = 1, .times = kAlways});
  expectFailure({200, "whole"});
}

TEST_F(PortalDownload, ATargetThatCannotBeWrittenFailsBeforeTheRequest) {
  using namespace platform;
  const auto held = File::Open("C:\\Docs\\held.pdf", Access::kReadWrite, Creation::kCreateNew,
                               Sharing::kReadOnly);
  for (const char* path : {"C:\\Missing\\a.pdf", "C:\\Docs", "C:\\Docs\\held.pdf",
                           "C:\\Docs\\\xE9.pdf", "C:\\Docs\\税.pdf", ""}) {
    EXPECT_FALSE(GetOrbelDocument("d", path)) << path;
  }
  EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
}  // namespace varnix::testkit
