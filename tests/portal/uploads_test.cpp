#include "testkit/builders/record_files.h"
#include "tests/portal/portal_test.h"

namespace varnix::testkit {
namespace {

constexpr const char* kFile = "C:\\Data\\été.bin";
constexpr const char* kFiling =
    "POST ~/v1/filehall/clients/c1/years/2024/client-documents?localeOverride=";
const std::string kContents = "PK\0\r\n--AaBb\xFF"s;
const HttpReply kOneProject = {200, R"({"data":[{"id":"p"}]})"};

class PortalUpload : public PortalTest {
 protected:
  PortalUpload() { WriteBytes(file, kContents); }

  const fs::path file = installation.data() / "été.bin";
};

TEST_F(PortalUpload, SendsEventLinesAsOneUtf8Document) {
  Script({{204}, {200}});
  EXPECT_TRUE(UploadVarnixEvents({"<a>\xE9\x80</a>", "<b/>"}));
  EXPECT_FALSE(UploadVarnixEvents({})) << "only 204 is success";
  EXPECT_EQ(Requests()[0].Header("Content-Type"), "application/xml");
  EXPECT_EQ(BodyOf(0), "<Events><a>é€</a><b/></Events>");
  EXPECT_EQ(BodyOf(1), "<Events></Events>");
}

TEST_F(PortalUpload, SendsAnArchiveAsAForm) {
  Script({{201}, {200}, {204}});
  EXPECT_TRUE(UploadVarnixFamilyToOrbel(kFile, "r\xE9.zip", "a b&c=\xE9+%;/"));
  installation.Start({.module = 4});
  WriteBytes(file, "");
  EXPECT_TRUE(UploadVarnixFamilyToOrbel(kFile, "a\"\r\nb", ""));
  EXPECT_FALSE(UploadVarnixFamilyToOrbel(kFile, "r.zip", ""));

  EXPECT_EQ(Sent().at(0),
            "POST ~/migration/file/T1/2025/VXXFR?templateName=a%20b%26c%3D%C3%A9%2B%25%3B/");
  EXPECT_EQ(Sent().at(1), "POST ~/migration/file/T5013/2025/VXXFR");
  EXPECT_EQ(BodyOf(0), UploadForm("r\xE9.zip", "application/zip", kContents));
  EXPECT_EQ(BodyOf(1), UploadForm("a%22%0D%0Ab", "application/zip", ""));
  EXPECT_EQ(Requests()[0].Header("Content-Type"),
            "multipart/form-data; boundary=AaBbCcDdEeFfBoundaryAaBbCcDdEeFf");
  EXPECT_EQ(Requests()[0].Header("Content-Length"), std::to_string(BodyOf(0).size()));
}

TEST_F(PortalUpload, AFileThatCannotBeSentWholeIsNotSent) {
  EXPECT_FALSE(UploadOrbelDocument("c1", "C:\\Data\\missing", L"a", 2024, Language::kEnglish));
  {
    const ScopedFault fault({.calls = kReads, .path = "été.bin"});
    EXPECT_FALSE(UploadVarnixFamilyToOrbel(kFile, "a", ""));
  }
  for (const std::string lead : {"", "x\r\n"}) {
    WriteBytes(file, lead + "--AaBbCcDdEeFfBoundaryAaBbCcDdEeFf--\r\nrest");
    EXPECT_FALSE(UploadVarnixFamilyToOrbel(kFile, "a", ""));
  }
  EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(PortalUpload, ADocumentIsFiledThenMadeTheDefaultYearThenShared) {
  Script({{201},
          {500},
          {200, ClientJson("c1", "C1", ContactMembers("kc1", "", true))},
          kOneProject,
          {200},
          {500}});
  EXPECT_TRUE(UploadOrbelDocument("c1", kFile, L"Reçu.pdf", 2024, Language::kEnglish));
  EXPECT_THAT(Sent(), ElementsAre(kFiling + "en-US"s,
                                  "PUT ~/v1/filehall/clients/c1/default-tax-year", GetClient("c1"),
                                  GetProjects("c1"), "GET ~/v1/storage/projects/p/permissions",
                                  "PUT ~/v1/storage/projects/p/permissions"));
  EXPECT_EQ(BodyOf(0), UploadForm("Reçu.pdf", "application/pdf", kContents));
  EXPECT_EQ(BodyOf(1), R"({"data":{"clientId":"c1","defaultTaxYear":2024}})");
  EXPECT_THAT(BodyOf(5), HasSubstr(R"("MemberId":"kc1")"));

  Script({{200}});
  EXPECT_FALSE(UploadOrbelDocument("c1", kFile, L"a.pdf", 2024, Language{7}));
  EXPECT_THAT(Sent(), ElementsAre(kFiling + "fr-CA"s));
}

TEST_F(PortalUpload, ACorporationsDocumentIsSharedWithTheOfficerOfItsFirstRecord) {
  installation.Start({.module = 2});
  for (const std::string& record :
       {ClientRecord(1, "c1"), ClientRecord(1, "boss", "link"), ClientRecord(2, "c2"),
        ClientRecord(3, "c2"), ClientRecord(3, "x", "link")}) {
    ASSERT_TRUE(AddOrUpdateOrbelClientInfo(RecordFrom<OrbelClientInfo>(record)));
  }
  Script({{201},
          {200},
          {200, ClientJson("c1")},
          {200, ClientJson("boss")},
          kOneProject,
          {200},
          {204}});
  EXPECT_TRUE(UploadOrbelDocument("c1", kFile, L"a.pdf", 2024, Language::kEnglish));
  EXPECT_EQ(Sent().at(3), GetClient("boss"));
  EXPECT_EQ(Sent().at(4), GetProjects("c1"));
  EXPECT_THAT(BodyOf(6), HasSubstr(R"("MemberId":"kboss")"));

  Script({{201}, {200}, {200, ClientJson("c2")}});
  EXPECT_TRUE(UploadOrbelDocument("c2", kFile, L"a.pdf", 2024, Language::kEnglish));
  EXPECT_EQ(Sent().size(), 3U);
}

TEST_F(PortalUpload, ASignedDocumentIsFetchedIntoTheFolderAndFiled) {
  const auto upload = [](const wchar_t* folder, const wchar_t* name) {
    return UploadOrbelEsignatureDocument("c1", "g", folder, name, 2024, Language::kFrench);
  };
  const HttpReply pdf = {200, "signed", "application/pdf"};
  Script({pdf, {201}});
  EXPECT_TRUE(upload(L"C:\\Data", L"signé.pdf"));
  EXPECT_THAT(Sent(),
              ElementsAre("GET ~/v1/signature/documents/g", kFiling + "fr-CA"s, GetClient("c1")));
  EXPECT_EQ(BodyOf(1), UploadForm("signé.pdf", "application/pdf", "signed"));
  EXPECT_EQ(ReadBytes(installation.data() / "signé.pdf"), "signed");

  const TemporaryFolder temporary;
  const ScopedVariable variable("TMP", temporary.path());
  Script({pdf, {500}, {404}});
  EXPECT_FALSE(upload(L"", L"a.pdf"));
  EXPECT_THAT(NamesIn(temporary.path()),
              ElementsAre(testing::EndsWith(".pdf"), testing::EndsWith(".tmp")));
  EXPECT_FALSE(upload(L"C:\\Data\\", L"été.bin"));
  EXPECT_EQ(Sent().size(), 3U) << "a failed download files nothing";

  Script({pdf});
  for (const wchar_t* name : {L"..\\a.pdf", L"/../a.pdf", L"Log/..\\..\\a.pdf"}) {
    EXPECT_FALSE(upload(L"C:\\Data", name));
  }
  EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
}  // namespace varnix::testkit
